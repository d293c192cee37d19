#pragma once

#include "page/Control.h"

#include <string>
#include <vector>

namespace kw::page {

// The model of a window, dialog or page: its caption and visibility plus the controls it owns.
//
// A page model derives from Page, declares its controls as members named like their widgets and
// registers each in its constructor, in the order they should be bound:
//
//     class TUserPath : public page::Page {
//     public:
//         page::Edit EdOrdner{"EdOrdner"};
//         page::Button BtnUebernehmen{"BtnUebernehmen"};
//         TUserPath() : Page("TUserPath") {
//             add(EdOrdner); add(BtnUebernehmen);
//             BtnUebernehmen.OnClick = [this] { BtnUebernehmenClick(); };
//         }
//     };
//
// visible() is true while the window is on screen: the view shows the window and the page says so
// with show(); the page ends it with close(), which the view follows.
class Page : public Control {
public:
    explicit Page(std::string name) : Control(std::move(name)) { setVisible(false); }

    const std::vector<Control*>& controls() const { return controls_; }
    // The control of that name, or nullptr.
    Control* find(const std::string& name) const;
    // The control that has the keyboard focus, or nullptr.
    Control* focusedControl() const;

    void show() { setVisible(true); }
    void close() { setVisible(false); }

protected:
    void add(Control& control) { controls_.push_back(&control); }

private:
    std::vector<Control*> controls_;
};

} // namespace kw::page
