// Drives the pattern readers and the rule-text parser over raw file bytes, the way Open and the
// rule lists meet a file someone else wrote, and checks what must hold for any input: the world
// holds only dead and live cells, nothing outside the grid is touched, live cells appear only
// where the format can place them, and a refused file is refused with a toolkit error. Shared by
// the libFuzzer targets and the regression test of the inputs they found. Qt-free.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace life::fuzz {

// A property that must hold for every input did not.
class InvariantBroken : public std::logic_error {
public:
    explicit InvariantBroken(const std::string& what) : std::logic_error(what) {}
};

// Each takes the bytes as a whole file. A toolkit error from the reader is accepted (it is how
// a bad file is reported to the user); a broken property raises InvariantBroken; any other
// exception is left to escape, since the program would not report it properly.
void CheckLifBytes(std::string_view bytes);
void CheckCellsBytes(std::string_view bytes);
void CheckRleBytes(std::string_view bytes);
// Every line as a rule-list entry given to ParseRule.
void CheckRuleTexts(std::string_view bytes);

}  // namespace life::fuzz
