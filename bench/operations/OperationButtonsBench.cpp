// Time from the OK of the operation input panel to the record painted on the log display, for each of the
// nine operation buttons (the argument is the button's tag), with both ellipsoidal parts on (geodetic
// latitudes, elliptic great arc and geodesic line). Off screen, with the program's fonts.
//
// Each iteration clicks the button; once the panel is up its fields are filled, the clock starts and
// Enter is typed into the focused field. The clock stops when the click has returned (the panel checked
// its fields and closed, the operation ran and logged its record) and the display has been painted.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <memory>

#include "bench/operations/BenchAirports.h"
#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "feedback/ProgramFonts.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "mainwin/Tc_Main.h"
#include "operations/Startup.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/WindowParts.h"
#include "tests/support/ModalKeys.h"

namespace {

// Plays nothing, so that PlayCue still lets the windows paint first, as it does in the program.
class SilentSound : public SoundService {
public:
    void Stop() override {}
    void PlayAsync(const std::string&) override {}
};

// The texts of the shown fields, in field order, for each tag.
const std::array<QStringList, 10> Operands = {{
    {},
    {"WAW/PL", "JFK/US"},
    {"LHR/GB", "CAI/EG", "FCO/IT"},
    {"LHR/GB", "WAW/PL", "FCO/IT", "OSL/NO"},
    {"WAW/PL", "JFK/US"},
    {"WAW/PL", "JFK/US"},
    {"WAW/PL", "1234.5", "61.25"},
    {"LHR/GB", "CAI/EG", "FCO/IT"},
    {"LHR/GB", "CAI/EG", "FCO/IT", "OSL/NO"},
    {"SYD/AU"},
}};

struct Program {
    SilentSound sound;
    std::unique_ptr<TMain> main;
    std::unique_ptr<TErrBox> errBox;
    std::unique_ptr<TInPan> panel;

    Program() {
        SetSoundService(&sound);
        SetProcessMessagesHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        main = std::make_unique<TMain>();
        errBox = std::make_unique<TErrBox>(main.get());
        panel = std::make_unique<TInPan>(main.get());
        main->show();
        main->activateWindow();
        if (!QTest::qWaitForWindowActive(main.get()))
            qWarning("the main window is not active");
        ResetDisplaySettings();
        DisplaySettings.EllipticLatitude = true;
        DisplaySettings.EllipticArc = true;
        DisplaySettings.GeodesicLine = true;
        AddBenchAirports(main->FixDB());
    }
    ~Program() {
        panel.reset();
        errBox.reset();
        main.reset();
        SetProcessMessagesHook({});
        SetSoundService(nullptr);
    }

    QPushButton* Button(int tag) const {
        for (QPushButton* button : Part<QFrame>(*main, "xOpPanel")->findChildren<QPushButton*>())
            if (button->property("tag").toInt() == tag)
                return button;
        return nullptr;
    }

    // One press of the button; returns the seconds from Enter to the painted display, or -1 when the
    // panel did not take its operands.
    double Press(int tag) {
        QElapsedTimer clock;
        ModalKeys keys;
        keys.Expect("InPan", 0, Qt::NoModifier, [&](QWidget* box) {
            auto* p = static_cast<TInPan*>(box);
            int k = 0;
            for (int i : p->FieldMask())
                p->Field(i)->setText(Operands[static_cast<std::size_t>(tag)].value(k++));
            QWidget* focused = p->focusWidget();
            clock.start();
            QTest::keyClick(focused, Qt::Key_Return);
        });
        const int before = main->LogDB().Count() == LogCapacity ? -1 : main->LogDB().Count();
        Button(tag)->click();
        Part<QFrame>(*main, "xDisPanel")->repaint();
        const qint64 ns = clock.nsecsElapsed();
        const bool logged = before < 0 || main->LogDB().Count() == before + 1;
        return keys.Done() && !keys.Bitten() && logged ? double(ns) * 1e-9 : -1;
    }
};

Program* TheProgram = nullptr;

void BM_OKToDisplay(benchmark::State& state) {
    Program& program = *TheProgram;
    const int tag = static_cast<int>(state.range(0));
    if (tag == 9 && !Part<QPushButton>(*program.main, "xNext")->isEnabled())
        program.Press(1);
    for (auto _ : state) {
        const double seconds = program.Press(tag);
        if (seconds < 0) {
            state.SkipWithError("the operation did not complete");
            break;
        }
        state.SetIterationTime(seconds);
    }
    state.SetLabel(Part<QLabel>(*program.main, "xOut1")->text().toStdString());
}

} // namespace

// A fixed number of presses: each also waits for the panel to come up, which is not measured.
BENCHMARK(BM_OKToDisplay)->DenseRange(1, 9)->UseManualTime()->Iterations(100)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    StartCore();
    QApplication app(argc, argv);
    InstallFonts(TELLARC_RUNTIME_DIR);
    Program program;
    TheProgram = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TheProgram = nullptr;
    return 0;
}
