#include "runtime/fltk/main_window.h"

#include <FL/Fl.H>
#include <FL/Fl_RGB_Image.H>

#include <cctype>

#include "resources/resources.h"
#include "runtime/fltk/combo_box.h"
#include "runtime/fltk/edit_box.h"
#include "runtime/fltk/fatal_error.h"
#include "runtime/fltk/label_control.h"
#include "runtime/fltk/look.h"
#include "runtime/fltk/output_box.h"
#include "runtime/fltk/picture_box.h"
#include "runtime/fltk/push_button.h"
#include "runtime/fltk/window_close.h"
#include "runtime/focus_order.h"
#include "runtime/picture/picture.h"
#include "runtime/shell/shell_support.h"

namespace quillon::runtime {
namespace {

MainWindow* theWindow = nullptr;
bool closeRequested = false;

// The frame the platform draws around the client area of a fixed window.
constexpr int kFrameWidth = 4;
constexpr int kFrameHeight = 27;

void CloseCallback(Fl_Widget*, void*) {
    if (theWindow) theWindow->Close();
}

// A handler naming a control the window lacks is a mistake in the program,
// met on its first run: end at once, naming the control.
[[noreturn]] void FatalNoSuchControl(std::string_view name) {
    Fatal("没有名为“" + std::string(name) + "”的控件");
}

}  // namespace

MainWindow* CurrentMainWindow() {
    return theWindow;
}

void RequestWindowClose() {
    closeRequested = true;
}

void CloseIfRequested() {
    if (closeRequested && theWindow) {
        closeRequested = false;
        theWindow->Close();
    }
}

MainWindow::MainWindow(const window::WindowDefinition& definition, const HandlerRegistry& handlers,
                       std::function<std::uint32_t()> tickSource)
    : Fl_Double_Window(definition.window.outerWidth - kFrameWidth, definition.window.outerHeight - kFrameHeight),
      definition_(definition),
      handlers_(handlers),
      tickSource_(std::move(tickSource)) {
    end();
    copy_label(definition.window.title.c_str());
    color(FaceColour());
    callback(CloseCallback);
    if (!definition.window.resizable) size_range(w(), h(), w(), h());

    std::map<std::string, const window::ControlEntry*> pending;
    for (const auto& entry : definition.controls) pending[entry.name] = &entry;
    for (const auto& entry : definition.controls) Create(entry, pending);

    const auto iconBytes = resources::FindResource(definition.window.iconResource);
    if (auto icon = picture::DecodePicture(std::span<const std::uint8_t>(iconBytes.data(), iconBytes.size()))) {
        iconPixels_ = std::move(icon->rgba);
        icon_ = std::make_unique<Fl_RGB_Image>(iconPixels_.data(), icon->width, icon->height, 4);
        const Fl_RGB_Image* icons[] = {icon_.get(), icon_.get()};
        this->icons(icons, 2);
    }
    xclass("quillon");
    theWindow = this;
}

MainWindow::~MainWindow() {
    if (theWindow == this) theWindow = nullptr;
}

ControlWidget* MainWindow::Create(const window::ControlEntry& entry,
                                  std::map<std::string, const window::ControlEntry*>& pending) {
    if (auto found = controls_.find(entry.name); found != controls_.end()) return found->second;

    Fl_Group* parent = this;
    int originX = 0;
    int originY = 0;
    if (!entry.parent.empty()) {
        // The definition check has made sure the parent is a tab control with this page.
        auto& tabs = static_cast<TabControl&>(*Create(*pending.at(entry.parent), pending));
        parent = tabs.Page(entry.page);
        originX = tabs.x();
        originY = tabs.y();
    }
    const int x = originX + entry.rect.left;
    const int y = originY + entry.rect.top;

    Fl_Group::current(nullptr);
    ControlWidget* control = nullptr;
    switch (entry.kind) {
        case window::ControlKind::EditBox:
            if (entry.edit.multiLine)
                control = new OutputBox(entry, *this, x, y);
            else
                control = new EditBox(entry, *this, x, y);
            break;
        case window::ControlKind::Label: control = new LabelControl(entry, *this, x, y); break;
        case window::ControlKind::Button: control = new PushButton(entry, *this, x, y); break;
        case window::ControlKind::ComboBox: control = new ComboBox(entry, *this, x, y); break;
        case window::ControlKind::TabControl: control = new TabControl(entry, *this, *this, x, y); break;
        case window::ControlKind::PictureBox: control = new PictureBox(entry, *this, x, y); break;
    }
    Fl_Group::current(nullptr);
    parent->add(control->Widget());
    if (!(entry.flags & window::kVisible)) control->Widget()->hide();
    if (entry.flags & window::kDisabled) control->Widget()->deactivate();
    controls_[entry.name] = control;
    byWidget_[control->Widget()] = control;
    byWidget_[control->FocusWidget()] = control;
    return control;
}

ControlWidget* MainWindow::Find(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

ControlWidget* MainWindow::ControlOf(const Fl_Widget* widget) const {
    for (; widget; widget = widget->parent()) {
        auto it = byWidget_.find(widget);
        if (it != byWidget_.end()) return it->second;
    }
    return nullptr;
}

void MainWindow::RaiseCreatedAndShow() {
    for (const auto& binding : definition_.window.bindings)
        if (binding.event == window::Event::Created) CallHandler(binding.handler, nullptr);
    const int left = (Fl::w() - definition_.window.outerWidth) / 2;
    const int top = (Fl::h() - definition_.window.outerHeight) / 2;
    position(left + kFrameWidth / 2, top + kFrameHeight - kFrameWidth / 2);
    if (auto first = FirstFocus(definition_, [](std::string_view) { return true; })) {
        if (auto* control = Find(*first)) {
            Fl::focus(control->FocusWidget());
            lastFocused_ = *first;
        }
    }
    show();
}

void MainWindow::Close() {
    hide();
}

bool MainWindow::CanTakeFocus(std::string_view name) const {
    const ControlWidget* control = Find(name);
    if (!control) return false;
    auto* widget = const_cast<ControlWidget*>(control)->FocusWidget();
    return widget->visible_r() && widget->active_r();
}

void MainWindow::FocusControl(std::string_view name) {
    if (ControlWidget* control = Find(name)) {
        Fl_Widget* widget = control->FocusWidget();
        if (!widget->take_focus()) Fl::focus(widget);
        lastFocused_ = std::string(name);
    }
}

void MainWindow::MoveFocus(bool forward) {
    const ControlWidget* focused = ControlOf(Fl::focus());
    const std::string from = focused ? focused->Name() : lastFocused_;
    auto next = NextFocus(definition_, from, forward, [this](std::string_view n) { return CanTakeFocus(n); });
    if (next) FocusControl(*next);
}

bool MainWindow::HandleKey() {
    const int key = Fl::event_key();
    const bool ctrl = Fl::event_state(FL_CTRL) != 0;
    const bool alt = Fl::event_state(FL_ALT) != 0;
    if (key == FL_Escape) {
        if (definition_.window.escCloses) Close();
        return true;
    }
    if (key == FL_Tab) {
        if (!ctrl && !alt) MoveFocus(Fl::event_state(FL_SHIFT) == 0);
        return true;
    }
    if (key == FL_F + 1 && !definition_.window.helpKey) return true;
    // No caption marks an access key, so Alt with a letter or digit does nothing.
    if (alt && key < 128 && std::isalnum(key)) return true;
    if (Fl_Widget* focus = Fl::focus()) {
        if (focus->window() == this) focus->handle(FL_KEYBOARD);
    }
    // Nothing else acts on a key: no default button, no arrow-key navigation.
    return true;
}

void MainWindow::NoteFocus() {
    if (const ControlWidget* focused = ControlOf(Fl::focus())) lastFocused_ = focused->Name();
}

int MainWindow::handle(int event) {
    if (event == FL_FOCUS) {
        // Activation gives the focus back to the control that last had it.
        if (!lastFocused_.empty() && CanTakeFocus(lastFocused_)) {
            FocusControl(lastFocused_);
            return 1;
        }
        if (auto first = FirstFocus(definition_, [this](std::string_view n) { return CanTakeFocus(n); })) {
            FocusControl(*first);
            return 1;
        }
    }
    return Fl_Double_Window::handle(event);
}

std::string MainWindow::Text(std::string_view control) {
    ControlWidget* widget = Find(control);
    if (!widget) FatalNoSuchControl(control);
    return widget->GetText();
}

void MainWindow::SetText(std::string_view control, std::string_view text) {
    ControlWidget* widget = Find(control);
    if (!widget) FatalNoSuchControl(control);
    widget->PutText(text);
}

void MainWindow::SeedRandomFromTicks() {
    random_.Seed(tickSource_ ? tickSource_() : SystemTickCount());
}

std::int32_t MainWindow::DrawRandom(std::int32_t min, std::int32_t max) {
    return random_.Draw(min, max);
}

void MainWindow::SetSkinStyle(std::int32_t style) {
    runtime::SetSkinStyle(style);
}

void MainWindow::OpenWebPage(std::string_view address) {
    shell::OpenWebPage(address);
}

void MainWindow::CallHandler(const std::string& name, const PressInfo* press) {
    if (press) {
        if (auto it = handlers_.presses.find(name); it != handlers_.presses.end()) it->second(*this, *press);
        return;
    }
    if (auto it = handlers_.events.find(name); it != handlers_.events.end()) it->second(*this);
}

void MainWindow::Raise(ControlWidget& source, window::Event event, const PressInfo* press) {
    for (const auto& binding : source.Entry().bindings)
        if (binding.event == event) CallHandler(binding.handler, press);
}

void MainWindow::PageShown(TabControl& tabs, int page) {
    if (auto target = PageFocusTarget(definition_, tabs.Name(), page)) FocusControl(*target);
}

}  // namespace quillon::runtime
