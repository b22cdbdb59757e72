#pragma once
// How a run-time error's description is made of its kind's text and the detail it was raised
// with, and the way back: a caller that words a failure of its own from a lower layer's takes
// the detail as it was raised, never by counting characters.
#include "platform/runtime/RuntimeError.h"

#include <string>

// The kind's text, followed by ": " and the detail when there is one.
std::string ErrorDescription(const ErrorKind& kind, const std::string& detail);
// The detail that an error of the kind was raised with; the whole description for an error
// of another kind.
std::string ErrorDetail(const RuntimeError& error, const ErrorKind& kind);
