// Tables of test cases.
#pragma once

// Names parameterised cases by their Name field.
inline constexpr auto CaseName = [](const auto& info) { return info.param.Name; };
