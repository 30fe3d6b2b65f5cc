#pragma once

#include <string>
#include <string_view>

namespace rez {

/// A UTF-8 text in small letters, for comparing names without regard to case: the capitals of Basic Latin,
/// Latin-1, the Latin Extended blocks, Greek and Cyrillic become their small letters, and the Greek final sigma
/// becomes the ordinary one, so that a capital sigma finds it. Everything else, bytes of broken sequences
/// included, is kept as it is.
std::string lowerCaseUtf8(std::string_view text);

}  // namespace rez
