#pragma once

#include <functional>
#include <nlohmann/json.hpp>

namespace vomp::platform {

// The engine's cookies as the client keeps them between two runs of the web view program (the
// client's memory only: nothing of them is written anywhere).
// Reads every cookie of the engine and tells them once read.
void readCookies(std::function<void(nlohmann::json)> done);
// Puts `cookies` (as read) in place of the engine's own; `done` once they are in.
void restoreCookies(const nlohmann::json& cookies, std::function<void()> done);

}  // namespace vomp::platform
