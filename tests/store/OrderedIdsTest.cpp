// An order of record ids kept by OrderedIds against a plainly sorted list of the same ids, through
// runs of inserts, erases and key changes that start from orders of several sizes as a table loads
// them (one assigned vector) and as a table fills (empty, then inserts).

#include "store/RecordOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace kw::store {
namespace {

// Records of one small number field, so that many share a key and the ids break the ties.
struct Model {
    RecordOrder order{std::vector<int>{0}};
    std::vector<Record> records;
    std::vector<RecordId> sorted; // the expected order

    RecordId add(int key) {
        records.push_back(Record{Value(key)});
        return static_cast<RecordId>(records.size() - 1);
    }
    bool less(RecordId a, RecordId b) const { return order.less(records[a], a, records[b], b); }
    void sort() { std::sort(sorted.begin(), sorted.end(), [&](RecordId a, RecordId b) { return less(a, b); }); }
};

void expectSame(const OrderedIds& ids, const Model& m, const std::string& label) {
    ASSERT_EQ(ids.size(), m.sorted.size()) << label;
    for (std::size_t pos : {std::size_t{0}, m.sorted.size() / 2, m.sorted.size() - 1}) {
        if (pos < m.sorted.size()) {
            EXPECT_EQ(ids.at(pos), m.sorted[pos]) << label << " at " << pos;
        }
    }
    EXPECT_EQ(ids.ids(), m.sorted) << label;
    for (std::size_t pos = 0; pos < m.sorted.size(); pos += 97) {
        const RecordId id = m.sorted[pos];
        EXPECT_EQ(ids.find(m.records[id], id, m.records), pos) << label;
        EXPECT_EQ(ids.lowerBound(m.records[id], id, m.records), pos) << label;
        EXPECT_EQ(ids.lowerBoundPrefix({m.records[id][0]}, m.records),
                  static_cast<std::size_t>(std::find_if(m.sorted.begin(), m.sorted.end(),
                                                        [&](RecordId e) {
                                                            return compareValues(m.records[e][0],
                                                                                 m.records[id][0]) == 0;
                                                        }) -
                                           m.sorted.begin()))
            << label;
    }
    // An id that is not in the order (a record of the same values) is not found.
    EXPECT_EQ(ids.find(Record{Value(3)}, 99999, m.records), OrderedIds::npos) << label;
}

TEST(OrderedIds, KeepsTheOrderOfASortedListThroughInsertsErasesAndKeyChanges) {
    struct Case {
        std::size_t loaded; // ids assigned at the start, as a table loads them
        int changes;
        int keys; // distinct key values
    };
    const Case cases[] = {{0, 0, 5}, {1, 3, 5}, {0, 3000, 50}, {7, 200, 3}, {1500, 2500, 40}, {3000, 600, 1000}};
    for (const Case& c : cases) {
        const std::string label = std::to_string(c.loaded) + " loaded, " + std::to_string(c.changes) + " changes";
        std::mt19937 random(static_cast<unsigned>(c.loaded * 31 + c.changes));
        auto key = [&] { return static_cast<int>(random() % static_cast<unsigned>(c.keys)); };
        Model m;
        for (std::size_t i = 0; i < c.loaded; ++i)
            m.sorted.push_back(m.add(key()));
        OrderedIds ids(m.order);
        ids.assign(m.sorted, m.records);
        m.sort();
        expectSame(ids, m, label + " as loaded");
        for (int step = 0; step < c.changes; ++step) {
            const unsigned what = random() % 4;
            if (what < 2 || m.sorted.empty()) { // insert a new record
                const RecordId id = m.add(key());
                const std::size_t pos = ids.insert(m.records[id], id, m.records);
                m.sorted.insert(std::lower_bound(m.sorted.begin(), m.sorted.end(), id,
                                                 [&](RecordId a, RecordId b) { return m.less(a, b); }),
                                id);
                EXPECT_EQ(m.sorted[pos], id) << label << " step " << step;
            } else {
                const RecordId id = m.sorted[random() % m.sorted.size()];
                const auto at = std::find(m.sorted.begin(), m.sorted.end(), id);
                EXPECT_EQ(ids.erase(m.records[id], id, m.records),
                          static_cast<std::size_t>(at - m.sorted.begin()))
                    << label << " step " << step;
                m.sorted.erase(at);
                if (what == 3) { // the record's key changes: it comes back at its new place
                    m.records[id][0] = Value(key());
                    ids.insert(m.records[id], id, m.records);
                    m.sorted.push_back(id);
                    m.sort();
                }
            }
            if (step % 101 == 0) expectSame(ids, m, label + " step " + std::to_string(step));
        }
        expectSame(ids, m, label + " at the end");
        // An id erased twice is not there the second time.
        if (!m.sorted.empty()) {
            const RecordId id = m.sorted.front();
            ids.erase(m.records[id], id, m.records);
            EXPECT_EQ(ids.erase(m.records[id], id, m.records), OrderedIds::npos) << label;
        }
    }
}

} // namespace
} // namespace kw::store
