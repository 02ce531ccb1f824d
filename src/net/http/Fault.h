#pragma once

#include <optional>
#include <string>

#include "core/Value.h"

namespace vomp::net::http {

// The error record of a failed request. Its message is the fault string.
struct Fault {
  std::string faultCode;
  std::string faultString;
  std::optional<std::string> faultDetail;
  core::Value content;    // none here
  core::Value rootCause;  // none here

  const std::string& message() const { return faultString; }
  // The three texts under their labels, one per line.
  std::string toString() const {
    return "FaultCode: " + faultCode + "\nfaultString: " + faultString +
           "\nfaultDetail: " + faultDetail.value_or("");
  }
};

}  // namespace vomp::net::http
