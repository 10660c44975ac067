// The single-line text field inside edit boxes and combo boxes: black on
// white, no length limit, no line breaks, and pastes taken byte for byte.
#pragma once

#include <FL/Fl_Input.H>

#include <string>
#include <string_view>

namespace quillon::runtime {

class FieldInput : public Fl_Input {
public:
    FieldInput(int x, int y, int w, int h);

    std::string Text() const;
    // Keeps the first line of the text and puts the caret at its start.
    void SetText(std::string_view text);

    int handle(int event) override;
    void draw() override;

private:
    void Paste(std::string_view pasted);
};

// The first line of a text: what a single-line field keeps of it.
std::string_view FirstLine(std::string_view text);

}  // namespace quillon::runtime
