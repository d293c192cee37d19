#pragma once

#include "page/Edit.h"

namespace kw::page {

// A multi-line edit field; Enter inserts a line break.
class Memo : public Edit {
public:
    using Edit::Edit;
};

} // namespace kw::page
