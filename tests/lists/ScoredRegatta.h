/*
 * Sets up class 3 with three entries and stored places in races 1, 2 and 5. It also writes the
 * class's Gewert_Wf marks, one discard, Erg_Status 2 and DrProtokoll 0, and copies the discard
 * into params. produce runs a ListProducer for class 3 with a chosen list kind and race, using the
 * fixture's frame and metrics.
 */
#pragma once

#include "lists/FrameData.h"
#include "lists/ListOptions.h"
#include "lists/ListProducer.h"
#include "scoring/RegattaFixture.h"

namespace kw::lists::test {

// Class 3 with three boats scored in races 1, 2 and 5 (stored marks), one discard.
struct ScoredRegatta : scoring::test::RegattaFixture {
    ScoredRegatta() {
        addClass(3);
        b1 = addEntry("101", 3);
        b2 = addEntry("102", 3);
        b3 = addEntry("103", 3);
        // Races 1 and 2 place 101, 102, 103 in that order. Race 5 reverses it, so 103 is first and
        // 101 third.
        for (int w : {1, 2, 5}) {
            addResult(b1, w, {{"GesegRang", w == 5 ? "3" : "1"}});
            addResult(b2, w, {{"GesegRang", "2"}});
            addResult(b3, w, {{"GesegRang", w == 5 ? "1" : "3"}});
        }
        store::View& k = view(store::ViewId::Klass);
        k.findKey({3});
        k.edit();
        k.setText("Gewert_Wf", "110010000000000");
        k.setInt("Anz_Strei", 1);
        k.setInt("Erg_Status", 2);
        k.setInt("DrProtokoll", 0);
        k.post();
        params.at(3).Discards = 1;
        frame.RegName = "Herbstpokal";
    }
    Document produce(ListKind kind, int race = 0) {
        ListOptions options;
        options.kind = kind;
        options.classes = {3};
        options.race = race;
        ListProducer producer(tables.dm, engine, platform.messages, metrics);
        return producer.produce(options, frame);
    }
    std::string b1, b2, b3;
    FrameData frame;
    EstimatedFontMetrics metrics;
};

} // namespace kw::lists::test
