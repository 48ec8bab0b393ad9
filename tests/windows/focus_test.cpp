// The keyboard focus after a modal dialog closes: back in the window under it, on the control
// that had it, so the menu keys and Return work without a window manager to hand it back.
#include <QApplication>
#include <QTest>

#include "mainwindow/frmchartdepth.h"
#include "mainwindow/frmcopyright.h"
#include "mainwindow/frmtidewyn.h"
#include "mainwindow/frmtimdat.h"
#include "window_support.h"

using namespace platform;

namespace {

class ModalFocus : public testing_support::WindowTest {
protected:
    frmtidewyn& activeMainWindow() {
        frmtidewyn& w = open();
        w.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        return w;
    }
};

TEST_F(ModalFocus, TheMainWindowHasTheFocusAgainWhenADialogCloses) {
    frmtidewyn& w = activeMainWindow();
    QWidget* before = QApplication::focusWidget();
    ASSERT_NE(before, nullptr);
    ASSERT_EQ(before->window(), &w);

    bool dialogHadFocus = false;
    withModal<Frmtimdat>(w.mnutidedate, [&](Frmtimdat& d) {
        dialogHadFocus = QTest::qWaitForWindowActive(&d);
        d.datecancel->click();
    });
    EXPECT_TRUE(dialogHadFocus);
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &w);
    EXPECT_EQ(QApplication::focusWidget(), before);

    // A second dialog, closed by its other button, the same.
    withModal<frmChartdepth>(w.mnuchartdepth, [&](frmChartdepth& d) {
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.cdclose->click();
    });
    QTest::qWait(50);
    EXPECT_EQ(QApplication::activeWindow(), &w);
}

}  // namespace
