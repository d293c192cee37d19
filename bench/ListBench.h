#pragma once

// What the benchmarks of the printed lists share: the Qt application they draw with (the offscreen
// platform when no display is set), and the frame of a regatta's lists with the Liberation font
// metrics.

#include "BenchPlatform.h"
#include "lists/FrameData.h"
#include "lists/ListFrame.h"
#include "ui/render/QtFontMetrics.h"

#include <QGuiApplication>

#include <memory>

namespace kw::bench {

inline QGuiApplication& listApplication() {
    static int argc = 1;
    static char name[] = "bench_lists";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(argc, argv);
    return app;
}

// The list frame of the benchmark regatta, with no pictures.
struct ListFrameFixture {
    ListFrameFixture() {
        listApplication();
        frame.RegName = "Kielwasser Herbstpokal 2026";
        frame.RegDatum = "26.-27.09.2026";
        frame.Land = true;
        frame.timestamp = "13.12.2026  10:15";
    }
    lists::FrameData frame;
    SilentMessages messages;
    lists::PictureNotices notices{messages};
    lists::ListFrame listFrame{frame, notices};
    std::unique_ptr<ui::QtFontMetrics> metrics = std::make_unique<ui::QtFontMetrics>();
};

} // namespace kw::bench
