/*
 * Builds the whole widget tree in the constructor: the definition's entries are mapped by name,
 * then Create makes each control, first making the tab control it sits on. Each finished control
 * is entered in the shared index, which also tells Create what exists already. The definition,
 * sink, focus controller and index are held by reference and must outlive the window. Showing and
 * activation then hand the keyboard focus to the focus controller.
 */
#include "runtime/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include "resources/resources.h"
#include "runtime/fltk/combo_box.h"
#include "runtime/fltk/edit_box.h"
#include "runtime/fltk/label_control.h"
#include "runtime/fltk/look.h"
#include "runtime/fltk/output_box.h"
#include "runtime/fltk/picture_box.h"
#include "runtime/fltk/push_button.h"
#include "runtime/fltk/tab_control.h"
#include "runtime/picture/picture.h"

namespace quillon::runtime {
namespace {

// The frame the platform draws around the client area of a fixed window.
constexpr int kFrameWidth = 4;
constexpr int kFrameHeight = 27;

void CloseCallback(Fl_Widget* widget, void*) {
    static_cast<MainWindow*>(widget)->Close();
}

}  // namespace

MainWindow::MainWindow(const window::WindowDefinition& definition, EventSink& sink, FocusController& focus,
                       ControlIndex& controls)
    : Fl_Double_Window(definition.window.outerWidth - kFrameWidth, definition.window.outerHeight - kFrameHeight),
      definition_(definition),
      sink_(sink),
      focus_(focus),
      controls_(controls) {
    // The group constructor leaves this window as the current group; ending it keeps widgets made
    // later from being added by themselves.
    end();
    copy_label(definition.window.title.c_str());
    color(FaceColour());
    callback(CloseCallback);
    // Equal minimum and maximum sizes keep the user from resizing the window.
    if (!definition.window.resizable) size_range(w(), h(), w(), h());

    // All names are mapped before anything is built, so a control can reach a parent stored after
    // it.
    std::map<std::string, const window::ControlEntry*> entries;
    for (const auto& entry : definition.controls) entries[entry.name] = &entry;
    for (const auto& entry : definition.controls) Create(entry, entries);

    const auto iconBytes = resources::FindResource(definition.window.iconResource);
    if (auto icon = picture::DecodePicture(std::span<const std::uint8_t>(iconBytes.data(), iconBytes.size()))) {
        // The toolkit image refers to these pixels without copying them, so they are moved into a
        // member first. If decoding fails, the window simply gets no icon.
        iconPixels_ = std::move(icon->rgba);
        icon_ = std::make_unique<Fl_RGB_Image>(iconPixels_.data(), icon->width, icon->height, 4);
        const Fl_RGB_Image* icons[] = {icon_.get(), icon_.get()};
        this->icons(icons, 2);
    }
    xclass("quillon");
}

// Defined here because the header only forward-declares Fl_RGB_Image, and destroying the
// unique_ptr needs the full type.
MainWindow::~MainWindow() = default;

// Parents come before their pages' controls, whatever the stored order.
ControlWidget* MainWindow::Create(const window::ControlEntry& entry,
                                  const std::map<std::string, const window::ControlEntry*>& entries) {
    // A tab control built early for one of its children is met again by the constructor's loop and
    // must not be made twice.
    if (ControlWidget* built = controls_.Find(entry.name)) return built;

    Fl_Group* parent = this;
    int originX = 0;
    int originY = 0;
    if (!entry.parent.empty()) {
        // The definition check has made sure the parent is a tab control with this page.
        auto& tabs = static_cast<TabControl&>(*Create(*entries.at(entry.parent), entries));
        parent = tabs.Page(entry.page);
        originX = tabs.x();
        originY = tabs.y();
    }
    // Toolkit coordinates count from the window, not the page: a control at left 5 on a tab
    // control at x 10 goes to x 15.
    const int x = originX + entry.rect.left;
    const int y = originY + entry.rect.top;

    Fl_Group::current(nullptr);
    ControlWidget* control = nullptr;
    switch (entry.kind) {
        case window::ControlKind::EditBox:
            if (entry.edit.multiLine)
                control = new OutputBox(entry, sink_, x, y);
            else
                control = new EditBox(entry, sink_, x, y);
            break;
        case window::ControlKind::Label: control = new LabelControl(entry, sink_, x, y); break;
        case window::ControlKind::Button: control = new PushButton(entry, sink_, x, y); break;
        case window::ControlKind::ComboBox: control = new ComboBox(entry, sink_, x, y); break;
        case window::ControlKind::TabControl: control = new TabControl(entry, sink_, focus_, x, y); break;
        case window::ControlKind::PictureBox: control = new PictureBox(entry, sink_, x, y); break;
    }
    // A group's constructor may have made itself current, so this is cleared again. The add that
    // follows gives the widget to its parent, which deletes it.
    Fl_Group::current(nullptr);
    parent->add(control->Widget());
    if (!(entry.flags & window::kVisible)) control->Widget()->hide();
    if (entry.flags & window::kDisabled) control->Widget()->deactivate();
    controls_.Add(*control);
    return control;
}

void MainWindow::ShowCentred() {
    // The whole screen, task bar included, as the platform centres a window;
    // the toolkit's Fl::w() and Fl::h() would give the work area.
    int screenX = 0, screenY = 0, screenW = 0, screenH = 0;
    Fl::screen_xywh(screenX, screenY, screenW, screenH, 0);
    const int left = screenX + (screenW - definition_.window.outerWidth) / 2;
    const int top = screenY + (screenH - definition_.window.outerHeight) / 2;
    // The toolkit positions the client area, so the frame's left edge and top are added. An outer
    // size of 804 by 627 on a 1920 by 1080 screen gives 558, 226 and places the client area at
    // 560, 251.
    position(left + kFrameWidth / 2, top + kFrameHeight - kFrameWidth / 2);
    focus_.FocusFirst();
    show();
}

void MainWindow::Close() {
    // Hiding leaves the widgets alive, so a control's handler may close the window and still
    // return into its widget.
    hide();
}

int MainWindow::handle(int event) {
    // Activation gives the focus back to the control that last had it.
    if (event == FL_FOCUS && focus_.Restore()) return 1;
    return Fl_Double_Window::handle(event);
}

}  // namespace quillon::runtime
