#pragma once

#include <string>
#include <string_view>

#include "core/Value.h"

namespace vomp::net::http {

// Builds multipart/form-data bodies for file uploads.
class UploadPostHelper {
 public:
  // 32 letters from "a" to "y", drawn once per process.
  static const std::string& getBoundary();
  // Fields (in the record's order, with "Filename" set to the file name), the
  // file part named "files" and the "Upload" submit part, then the closing
  // delimiter. The record given is not changed. Names and the file name have
  // '"', CR and LF percent-escaped, so no value can break out of its header.
  static core::Bytes getPostData(std::string_view fileName, const core::Bytes& fileBytes,
                                 const core::Value& fields = core::Value());
};

}  // namespace vomp::net::http
