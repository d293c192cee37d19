#pragma once

namespace kw::scoring {

// What loading tells about the class beyond the model itself.
struct LoadInfo {
    bool OnePrimaryClass = false; // a secondary class whose entries all have the same primary class
    int CommonPrimaryClass = 0;
    int LongestSailNo = 0;
};

} // namespace kw::scoring
