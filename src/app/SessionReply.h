#pragma once
// The session record a sign-in reply carries: the first row of its "root", when that
// row is an object.

#include <optional>

#include "core/Json.h"
#include "model/TRuserInfos.h"

std::optional<TRuserInfos> sessionFromReply(const platform::Json& root);
