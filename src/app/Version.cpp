// Placeholder translation unit so vomp_app exists before its components land.
namespace vomp::app {
const char* versionText() { return "1"; }
}  // namespace vomp::app
