#pragma once
// The two file formats of the tool's pictures, told by the name's ending.
#include <optional>
#include <string_view>

enum class FormatoCurva { Svg, Png };

// By the name's ending, in any case; none for any other ending.
std::optional<FormatoCurva> FormatoDe(std::string_view Nombre);
