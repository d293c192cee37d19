#pragma once

#include <functional>
#include <string>

namespace kw::page {

// The state of one control of a window, page or dialog, as plain data.
//
// A page model (see Page.h) owns its controls as members named like the widgets of its view, e.g.
// `page::Edit EdKlNr{"EdKlNr"}`. The model changes a control only through its setters; every
// setter tells the view (through the binder, ui/PageBinder.h) so the widget shows the new state at
// once. What the operator does in the widget reaches the model through the view* functions, which
// change the state without echoing it back and then fire the control's events.
//
// Events are plain std::function members named like the component events they stand for
// (OnClick, OnChange, OnExit, OnDblClick); a page model sets them in its constructor. An event
// that is not set does nothing.
class Control {
public:
    explicit Control(std::string name) : name_(std::move(name)) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    const std::string& name() const { return name_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool visible() const { return visible_; }
    void setVisible(bool visible);
    // Caption of a label, button, check box, group, tab or window; unused by edit fields.
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption);
    // Set when the operator changed the value in the widget; the page clears it once it has
    // checked or stored the value.
    bool modified() const { return modified_; }
    void setModified(bool modified) { modified_ = modified; }
    // Whether the keyboard focus is in this control.
    bool focused() const { return focused_; }
    // Moves the keyboard focus to this control.
    void setFocus();

    // The focus left the control for another control of the same window.
    std::function<void()> OnExit;

    // ---- for the view only --------------------------------------------------------------------
    // The binder's function that shows the control's state in its widget; called after each
    // change made by the model.
    void setViewUpdate(std::function<void()> update) { viewUpdate_ = std::move(update); }
    // True once after setFocus(), so the view moves the focus exactly once.
    bool takeFocusRequest();
    // The widget got (true) or lost (false) the keyboard focus; losing it fires OnExit.
    void viewFocusChanged(bool focused);

protected:
    // Shows the changed state in the widget.
    void changed() const;
    static void fire(const std::function<void()>& event) {
        if (event) event();
    }

private:
    std::string name_;
    std::string caption_;
    bool enabled_ = true;
    bool visible_ = true;
    bool modified_ = false;
    bool focused_ = false;
    bool focusRequest_ = false;
    std::function<void()> viewUpdate_;
};

} // namespace kw::page
