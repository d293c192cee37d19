#include "StoreFixture.h"

#include "store/DataModule.h"
#include "store/NamedFilters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kw::store {
namespace {

// Many random inserts, edits and deletes through several views with different orders and filters.
// After every step each view must show exactly the records a plain filter-and-sort gives, and a
// view that was not used keeps its current record as long as that record is still in it.
class ViewConsistencyTest : public ::testing::Test, protected test::StoreFixture {
protected:
    struct Entry {
        std::string ssnr;
        int pkl, sk1, count;
    };

    void SetUp() override {
        create(TableId::Segler);
        views = {&openView(ViewId::Segler), &openView(ViewId::Seg), &openView(ViewId::SegDr),
                 &openView(ViewId::SegZE)};
        views[1]->setIndex("COUNT");
        views[1]->setFilter(classFilter(1));
        views[1]->setFiltered(true);
        views[2]->setIndex("PKl");
        views[2]->setFilter(allClassFilter(2));
        views[2]->setFiltered(true);
        views[3]->setIndex("COUNT");
    }

    std::vector<Entry> expected(const View& v) const {
        std::vector<Entry> out;
        for (const Entry& e : model) {
            bool in = true;
            if (v.name() == "Seg") in = e.pkl == 1;
            if (v.name() == "SegDr") in = e.pkl == 2 || e.sk1 == 2;
            if (in) out.push_back(e);
        }
        auto key = [&](const Entry& e) {
            if (v.name() == "Seg" || v.name() == "SegZE") return std::to_string(100000 + e.count) + e.ssnr;
            if (v.name() == "SegDr") return std::to_string(e.pkl) + "|" + e.ssnr; // PKl is text
            return e.ssnr;
        };
        std::sort(out.begin(), out.end(), [&](const Entry& a, const Entry& b) { return key(a) < key(b); });
        return out;
    }

    // Asking for the row number makes a view find its row; it is asked only now and then so that
    // changes also meet views that know their record but not yet its row.
    void checkAll(const std::string& step, bool checkRows) {
        for (View* v : views) {
            std::vector<Entry> want = expected(*v);
            ASSERT_EQ(static_cast<int>(want.size()), v->recordCount()) << v->name() << " after " << step;
            for (int row = 0; row < v->recordCount(); ++row)
                ASSERT_EQ(want[static_cast<std::size_t>(row)].ssnr,
                          valueText(v->recordAt(row)[static_cast<std::size_t>(v->field("SSNr"))]))
                    << v->name() << " row " << row << " after " << step;
            if (!v->isEmpty()) {
                auto it = std::find_if(want.begin(), want.end(),
                                       [&](const Entry& e) { return e.ssnr == v->asText("SSNr"); });
                ASSERT_NE(want.end(), it) << v->name() << " shows a record it does not hold";
                if (checkRows) {
                    ASSERT_EQ(it - want.begin(), v->rowNumber()) << v->name() << " after " << step;
                }
            }
        }
    }

    std::vector<View*> views;
    std::vector<Entry> model;
};

TEST_F(ViewConsistencyTest, RandomChangesKeepEveryViewInOrder) {
    std::mt19937 random(20260614);
    auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    int serial = 0;
    for (int step = 0; step < 1000; ++step) {
        View& v = *views[static_cast<std::size_t>(pick(static_cast<int>(views.size())))];
        std::vector<std::string> before;
        std::vector<std::vector<Entry>> orderBefore;
        for (View* w : views) {
            before.push_back(w->isEmpty() ? "" : w->asText("SSNr"));
            orderBefore.push_back(expected(*w));
        }
        int op = pick(10);
        std::string what;
        if (op < 4 || model.size() < 5) {
            Entry e{"K" + std::to_string(1000 + serial++), 1 + pick(3), pick(3), pick(20)};
            v.insert();
            v.setText("SSNr", e.ssnr);
            v.setInt("PKl", e.pkl);
            if (e.sk1) v.setInt("SK1", e.sk1);
            v.setInt("Count", e.count);
            ASSERT_TRUE(v.post());
            if (e.sk1 == 0) e.sk1 = -1;
            model.push_back(e);
            what = "insert " + e.ssnr + " through " + v.name();
        } else if (op < 7 && !v.isEmpty()) {
            std::string key = v.asText("SSNr");
            auto& e =
                *std::find_if(model.begin(), model.end(), [&](const Entry& m) { return m.ssnr == key; });
            v.edit();
            if (pick(2)) {
                e.pkl = 1 + pick(3);
                v.setInt("PKl", e.pkl);
            } else {
                e.count = pick(20);
                v.setInt("Count", e.count);
            }
            ASSERT_TRUE(v.post());
            what = "edit " + key + " through " + v.name();
        } else if (op < 8 && !v.isEmpty()) {
            std::string key = v.asText("SSNr");
            ASSERT_TRUE(v.deleteRecord());
            model.erase(
                std::find_if(model.begin(), model.end(), [&](const Entry& m) { return m.ssnr == key; }));
            what = "delete " + key + " through " + v.name();
        } else if (!model.empty()) {
            const Entry& e = model[static_cast<std::size_t>(pick(static_cast<int>(model.size())))];
            v.findKey({e.ssnr});
            if (pick(2)) v.next();
            what = "move " + v.name();
        }
        checkAll(what, step % 4 == 0);
        // Views that were not used keep their record while they still hold it.
        for (std::size_t i = 0; i < views.size(); ++i) {
            View* w = views[i];
            if (w == &v || before[i].empty()) continue;
            auto held = expected(*w);
            bool stillIn =
                std::any_of(held.begin(), held.end(), [&](const Entry& e) { return e.ssnr == before[i]; });
            if (stillIn) {
                ASSERT_EQ(before[i], w->asText("SSNr")) << w->name() << " lost its record after " << what;
            } else if (!held.empty()) {
                // Its record left it: the view stands on the record that followed, or on the last.
                const auto& old = orderBefore[i];
                auto at =
                    std::find_if(old.begin(), old.end(), [&](const Entry& e) { return e.ssnr == before[i]; });
                std::size_t row = std::min(static_cast<std::size_t>(at - old.begin()), held.size() - 1);
                ASSERT_EQ(held[row].ssnr, w->asText("SSNr")) << w->name() << " after " << what;
            }
        }
    }
}

TEST_F(ViewConsistencyTest, AViewWhoseRecordLeavesItStandsOnTheNextOne) {
    View& all = *views[0];
    View& seg = *views[1]; // class 1 by COUNT
    for (const char* k : {"A", "B", "C"})
        addEntry(all, k, "1", "", k[0]);
    for (bool viaKey : {true, false}) {
        // Found by key (row not yet known) or walked to (row known): either way B's successor follows.
        if (viaKey) {
            ASSERT_TRUE(seg.findKey({std::string("B")}));
        } else {
            seg.first();
            seg.next();
        }
        ASSERT_TRUE(all.findKey({std::string("B")}));
        all.edit();
        all.setText("PKl", "2");
        ASSERT_TRUE(all.post());
        EXPECT_EQ("C", seg.asText("SSNr"));
        EXPECT_EQ(1, seg.rowNumber());
        all.edit();
        all.setText("PKl", "1");
        ASSERT_TRUE(all.post());
    }
}

TEST_F(ViewConsistencyTest, AnEditInOneViewTakesOverWhatAnotherViewStoredMeanwhile) {
    View& a = *views[0];
    View& b = *views[3];
    addEntry(a, "A", "1", "", 5);
    ASSERT_TRUE(a.findKey({std::string("A")}));
    ASSERT_TRUE(b.findKey({std::string("A")}));
    ASSERT_TRUE(a.edit());
    a.setText("StmName", "Typed in A");
    ASSERT_TRUE(b.edit());
    b.setInt("Count", 7);
    ASSERT_TRUE(b.post());
    ASSERT_TRUE(a.post());
    EXPECT_EQ("Typed in A", b.asText("StmName"));
    EXPECT_EQ(7, a.asInt("Count")); // not written back to 5 by the later post
}

} // namespace
} // namespace kw::store
