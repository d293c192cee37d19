#pragma once

namespace kw::store {
class ClassParams;
}

namespace kw::groups {

struct FinalParameters;

// The qualifying class of a final where nothing keeps it (the command line, the results pages): the
// one primary class marked for a final that is none of the planned final classes (among several, the
// one that has boats); 0 when that leaves none or several.
int findQualifyingClass(const store::ClassParams& params, const FinalParameters& final);

} // namespace kw::groups
