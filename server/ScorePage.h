// The world score table as a web page: plain HTML with its style inline, no scripts.
#pragma once

#include "ScoreStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace scoreserver {

inline constexpr int WorldPageRows = 100;

// Text made safe inside an element or a quoted attribute: the five markup characters become
// entities, control characters the replacement character.
std::string EscapeHtml(std::string_view text);

std::string ScorePage(const std::vector<StoredScore>& best);

} // namespace scoreserver
