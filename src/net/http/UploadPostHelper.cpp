/*
 * Builds the multipart body of a file upload in memory, along with the boundary that separates its
 * parts. The boundary is shared state: HTTPService::setContentType() puts it in the header and
 * getPostData() writes it between the parts, in separate calls, so it has to stay the same for the
 * whole process.
 */
#include "net/http/UploadPostHelper.h"

#include <random>

namespace vomp::net::http {

namespace {

// As browsers encode names in multipart headers.
std::string escapeQuoted(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  // Only these three characters are replaced: a"b becomes a%22b. A percent sign passes unchanged,
  // so the result cannot be decoded back without doubt.
  for (char c : s) {
    if (c == '"')
      out += "%22";
    else if (c == '\r')
      out += "%0D";
    else if (c == '\n')
      out += "%0A";
    else
      out += c;
  }
  return out;
}

void append(core::Bytes& out, std::string_view s) {
  out.insert(out.end(), s.begin(), s.end());
}

}  // namespace

const std::string& UploadPostHelper::getBoundary() {
  // Drawn on the first call; the language runs this initialiser once, even with several threads.
  static const std::string boundary = [] {
    std::random_device rd;
    std::mt19937 gen(rd());
    std::uniform_int_distribution<int> letter(0, 24);  // "a".."y"
    std::string b(32, 'a');
    for (auto& c : b) c = static_cast<char>('a' + letter(gen));
    return b;
  }();
  return boundary;
}

core::Bytes UploadPostHelper::getPostData(std::string_view fileName, const core::Bytes& fileBytes,
                                          const core::Value& fields) {
  const std::string& b = getBoundary();
  // A copy, so that "Filename" can be set without touching the caller's record.
  core::Value all = core::Value::map();
  for (const auto& [k, v] : fields.entries()) all.set(k, v);
  all.set("Filename", std::string(fileName));

  core::Bytes out;
  out.reserve(fileBytes.size() + 512);
  for (const auto& [name, value] : all.entries()) {
    // Each delimiter line is the boundary with two dashes in front; the header value from
    // setContentType() has none.
    append(out, "--" + b + "\r\n");
    append(out, "Content-Disposition: form-data; name=\"" + escapeQuoted(name) + "\"\r\n");
    // The empty line ends the part's headers; without it the value would be read as another
    // header.
    append(out, "\r\n");
    append(out, core::toText(value));
    append(out, "\r\n");
  }
  append(out, "--" + b + "\r\n");
  append(out, "Content-Disposition: form-data; name=\"files\"; filename=\"" +
                  escapeQuoted(fileName) + "\"\r\n");
  append(out, "Content-Type: application/octet-stream\r\n");
  append(out, "\r\n");
  out.insert(out.end(), fileBytes.begin(), fileBytes.end());
  // One line break ends the part; a second would become part of the file.
  append(out, "\r\n");
  append(out, "--" + b + "\r\n");
  append(out, "Content-Disposition: form-data; name=\"Upload\"\r\n");
  append(out, "\r\n");
  append(out, "Submit Query");
  append(out, "\r\n");
  // The two trailing dashes mark the end of the whole body.
  append(out, "--" + b + "--");
  return out;
}

}  // namespace vomp::net::http
