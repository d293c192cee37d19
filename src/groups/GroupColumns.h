#pragma once

namespace kw::groups {

// Which columns of the group page's grid are shown and which of its cells may be typed into; the
// group wizard sets them as its pages and steps go.
struct GroupColumns {
    bool quali = true;     // "Quali" (QualRg)
    bool rank = false;     // "Rang" (GesamtRg)
    bool group = false;    // "Gruppe"
    bool secondary = true; // "S-Kl"
    bool groupLocked = true;
    bool classLocked = true;
    bool manualDoneEnabled = false;
};

} // namespace kw::groups
