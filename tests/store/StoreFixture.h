#pragma once

#include "store/DataModule.h"
#include "support/ScriptedPlatform.h"

#include <string>

namespace kw::store::test {

// A data module whose regatta tables are created empty in a temporary folder.
struct StoreFixture {
    kw::test::TempDir dir;
    DataModule dm{WriteSafety::Fast};

    std::string path(TableId id) const { return dir.file(std::string("T") + layoutOf(id).name() + ".db"); }

    Table& create(TableId id) {
        dm.table(id).create(path(id));
        return dm.table(id);
    }

    View& openView(ViewId id) {
        View& v = dm.view(id);
        v.open();
        return v;
    }

    // Inserts an entry through a view and posts it.
    void addEntry(View& v, const std::string& ssnr, const std::string& pkl, const std::string& sk1 = "",
                  int count = 0) {
        v.insert();
        v.setText("SSNr", ssnr);
        v.setText("PKl", pkl);
        v.setText("SK1", sk1);
        v.setInt("Count", count);
        if (!v.post()) throw StoreError("post refused");
    }
};

} // namespace kw::store::test
