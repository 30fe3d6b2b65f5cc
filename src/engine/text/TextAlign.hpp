#pragma once

namespace rez {

/// Where text lies across its box.
enum class TextAlign { Left, Center, Right };
/// Where text lies down its box.
enum class VerticalAlign { Top, Center, Bottom };

/// Which sides of a text box follow the text instead of holding it: a side that follows never
/// wraps or cuts the text.
enum class TextAutoSize { None, Horizontal, Vertical, Both };

}  // namespace rez
