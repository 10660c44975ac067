// The program's toolkit window, built from its definition: it creates and
// owns the controls' widgets, shows itself centred and closes.
#pragma once

#include <FL/Fl_Double_Window.H>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/fltk/control.h"
#include "runtime/fltk/control_index.h"
#include "runtime/fltk/focus_controller.h"
#include "window/window_definition.h"

class Fl_RGB_Image;

namespace quillon::runtime {

class MainWindow : public Fl_Double_Window {
public:
    // Every control raises its events to `sink`; each one built goes into `controls`.
    MainWindow(const window::WindowDefinition& definition, EventSink& sink, FocusController& focus,
               ControlIndex& controls);
    ~MainWindow() override;

    // Shows the window centred on the whole primary screen.
    void ShowCentred();
    void Close();

    int handle(int event) override;

private:
    ControlWidget* Create(const window::ControlEntry& entry,
                          const std::map<std::string, const window::ControlEntry*>& entries);

    const window::WindowDefinition& definition_;
    EventSink& sink_;
    FocusController& focus_;
    ControlIndex& controls_;
    std::unique_ptr<Fl_RGB_Image> icon_;
    std::vector<std::uint8_t> iconPixels_;
};

}  // namespace quillon::runtime
