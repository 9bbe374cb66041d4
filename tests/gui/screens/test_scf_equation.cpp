// The local bend SCF dialog: the factors of the library's calculator for the current inputs, its error
// report, and what Cancel leaves in the stores.
#include "screens_fixture.hpp"
#include "corvane.h"
#include "screens/dialog_names.hpp"
#include "support/named_child.hpp"

#include "calc/bend_scf.hpp"
#include "calc/calculator_report.hpp"
#include "calc/corvane_library.hpp"
#include "screens/scf_equation.hpp"

#include <QFileInfo>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

namespace corvane_test {
namespace {

using namespace corvane;

// A library that only records the calculator's arguments; its factors are fixed.
class RecordingBendLibrary : public CorvaneLibrary {
public:
    void CORVANE_V4(LibraryArguments&, CaseResultArrays&) override {}
    QString CorvaneVersionV4() override { return {}; }
    QString CorvaneLastStopV4() override { return {}; }
    void BEND_SCF(std::int32_t echoFlag, std::int32_t& numerr, std::int32_t* errCodes, const std::int32_t* integers,
                  const double* properties, double& scfCap, double& scfRoot) override
    {
        echo = echoFlag;
        controls.assign(integers, integers + 100);
        parameters.assign(properties, properties + 300);
        numerr = 0;
        errCodes[0] = 0;
        scfCap = 1.5;
        scfRoot = 1.004;
    }
    std::int32_t echo = 0;
    std::vector<std::int32_t> controls;
    std::vector<double> parameters;
};

// A library built before the calculator existed.
class OldLibrary : public CorvaneLibrary {
public:
    void CORVANE_V4(LibraryArguments&, CaseResultArrays&) override {}
    QString CorvaneVersionV4() override { return {}; }
    QString CorvaneLastStopV4() override { return {}; }
};

class ScfEquationTest : public ScreensTest {
protected:
    void SetUp() override
    {
        ScreensTest::SetUp();
        // An unclad girth weld with the factors to be calculated.
        app.stores.integers[CORVANE_I64_Nbend] = 1;
        auto& p = app.stores.properties;
        p[46] = QStringLiteral("1");
        p[272] = QStringLiteral("1");
        p[69] = QStringLiteral("323.9");
        p[67] = QStringLiteral("20");
        p[270] = QStringLiteral("20");
        p[271] = QStringLiteral("1");
        p[44] = QStringLiteral("20");
        p[45] = QStringLiteral("10");
    }

    // Opens the dialog as the Geometry screen does: boxes from the stores, then shown.
    void open(SCFEquation_frm& dialog)
    {
        dialog.prepareOpening(app.stores.properties[CORVANE_P270_Tthick], app.stores.properties[CORVANE_P271_delta], QStringLiteral("mm"),
                              QStringLiteral("mm"));
        dialog.show();
    }

    SharedCorvaneLibrary library{{QFileInfo(QStringLiteral(CORVANE_SHARED_LIBRARY_PATH)).absolutePath()}};
};

QString factors(const char* cap, const char* root)
{
    return QStringLiteral("Calculation results:\nSCF at Weld Cap (OD):  ") + QLatin1String(cap) +
           QStringLiteral("\nSCF at Weld Root (ID):  ") + QLatin1String(root);
}

TEST_F(ScfEquationTest, OpeningCalculatesTheFactorsForTheCurrentInputs)
{
    SCFEquation_frm dialog(app, library);
    open(dialog);
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_EQ(dialog.resultText(), factors("1.12", "1.13"));
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'|').toStdString();

    dialog.box(8)->setText(QStringLiteral("25"));
    dialog.box(9)->setText(QStringLiteral("2"));
    EXPECT_EQ(app.stores.properties[CORVANE_P270_Tthick], QStringLiteral("25"));
    EXPECT_EQ(app.stores.properties[CORVANE_P271_delta], QStringLiteral("2"));
    named<QPushButton>(dialog, dialog_names::kCalculate)->click();
    EXPECT_EQ(dialog.resultText(), factors("1.18", "1.20"));

    const QImage image = corvane::test::renderWindow(dialog, {900, 720}, QStringLiteral("scf_equation"));
    EXPECT_TRUE(corvane::test::showsDrawing(image));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Local Bend SCF Equation"));
    EXPECT_EQ(dialog.label(9)->text(), QStringLiteral("Total eccentricity, \u03B4 :"));
    EXPECT_EQ(dialog.unitLabel(8)->text(), QStringLiteral("mm"));
    EXPECT_TRUE(dialog.document(0)->toPlainText().contains(QStringLiteral("Local SCF Library Equation")));
    EXPECT_TRUE(dialog.document(1)->toPlainText().contains(QStringLiteral("Pipe Dimensions")));
    EXPECT_TRUE(dialog.document(0)->document()->resource(QTextDocument::ImageResource,
                                                         QUrl(QStringLiteral("scf_formula_1.svg"))).isValid());
}

TEST_F(ScfEquationTest, FailedChecksAreReportedInOneBoxAndEmptyTheResult)
{
    SCFEquation_frm dialog(app, library);
    open(dialog);
    ASSERT_EQ(dialog.resultText(), factors("1.12", "1.13"));

    // T empty counts as 0.
    dialog.box(8)->clear();
    named<QPushButton>(dialog, dialog_names::kCalculate)->click();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Second wall thickness T is zero or negative.\r\n"));
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Corvane Bend SCF Results"));
    EXPECT_EQ(sink.messages[0].icon, MessageIcon::Critical);
    EXPECT_EQ(dialog.resultText(), QString());

    // The specified cap factor is checked too; several codes in code order in one box.
    sink.clear();
    app.stores.properties[CORVANE_P46_scf_OD].clear();
    app.stores.properties[CORVANE_P44_weldcap] = QStringLiteral("-1");
    named<QPushButton>(dialog, dialog_names::kCalculate)->click();
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_EQ(sink.messages[0].text, QStringLiteral("Weld cap width is negative.\r\n"
                                                    "Weld cap width is less than the weld root width.\r\n"
                                                    "Specified bend SCF at the weld cap is less than 1.\r\n"
                                                    "Second wall thickness T is zero or negative.\r\n"));
}

TEST_F(ScfEquationTest, ErrorReportOfCodesWithoutARow)
{
    std::array<std::int32_t, 101> codes{};
    codes[1] = 7;
    codes[2] = 10;
    const Message report = calculatorErrorReport(app.lookup.get(), 2, codes, kBendScfCodes);
    EXPECT_EQ(report.text, QStringLiteral("Specified bend SCF at the weld cap is less than 1.\r\nUnknown error from DLL: 10 "));
    EXPECT_EQ(report.title, QStringLiteral("Corvane Bend SCF Results"));
    codes[1] = -3;
    EXPECT_EQ(calculatorErrorReport(app.lookup.get(), 1, codes, kBendScfCodes).text,
              QStringLiteral("Unknown error from DLL:-3 "));
}

TEST_F(ScfEquationTest, CancelAndCloseLeaveTheStoresAsAtOpening)
{
    for (const bool byCloseButton : {false, true}) {
        SCOPED_TRACE(byCloseButton ? "close button" : "Cancel");
        app.DataChanged = 0;
        app.setReCalcLbl(false);
        app.stores.properties[CORVANE_P270_Tthick] = QStringLiteral("20");
        SCFEquation_frm dialog(app, library);
        open(dialog);
        dialog.box(8)->setText(QStringLiteral("30"));
        dialog.box(9)->setText(QStringLiteral("3"));
        ASSERT_EQ(app.stores.properties[CORVANE_P270_Tthick], QStringLiteral("30"));
        ASSERT_GT(app.DataChanged, 0);
        if (byCloseButton) {
            dialog.close();
        } else {
            named<QPushButton>(dialog, dialog_names::kCancel)->click();
        }
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_TRUE(dialog.cancelled());
        EXPECT_EQ(app.stores.properties[CORVANE_P270_Tthick], QStringLiteral("20"));
        EXPECT_EQ(app.stores.properties[CORVANE_P271_delta], QStringLiteral("1"));
        EXPECT_EQ(app.DataChanged, 0);
        EXPECT_FALSE(app.ReCalcLbl);
        EXPECT_EQ(dialog.box(8)->text(), QStringLiteral("20"));
    }

    // OK keeps what the dialog holds.
    SCFEquation_frm dialog(app, library);
    open(dialog);
    dialog.box(8)->setText(QStringLiteral("22"));
    named<QPushButton>(dialog, dialog_names::kOk)->click();
    EXPECT_FALSE(dialog.cancelled());
    EXPECT_EQ(app.stores.properties[CORVANE_P270_Tthick], QStringLiteral("22"));
    EXPECT_GT(app.DataChanged, 0);
}

TEST_F(ScfEquationTest, LeavingABoxValidatesItAndRecalculates)
{
    SCFEquation_frm dialog(app, library);
    open(dialog);
    dialog.box(8)->setText(QStringLiteral("10"));  // thinner than t: an input error, still calculated
    named<QPlainTextEdit>(dialog, dialog_names::kResult)->clear();
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(dialog.box(8), &out);
    ASSERT_FALSE(sink.messages.isEmpty());
    EXPECT_EQ(sink.messages[0].title, QStringLiteral("Corvane User Input Error"));
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("ERROR: The second wall thickness T")));
    EXPECT_TRUE(dialog.resultText().startsWith(QStringLiteral("Calculation results:")));
}

// OK clicked straight after typing into a box: a refused value keeps the dialog open with the focus in
// the box (OK neither clicked nor left pressed); a passing one lets the click close the dialog.
TEST_F(ScfEquationTest, OkClickedFromABoxClosesOnlyWhenTheValuePasses)
{
    SCFEquation_frm dialog(app, library);
    open(dialog);
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.box(8)->setFocus(Qt::OtherFocusReason);
    dialog.box(8)->setText(QStringLiteral("10"));  // thinner than t
    QTest::mouseClick(named<QPushButton>(dialog, dialog_names::kOk), Qt::LeftButton);
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.box(8)->hasFocus());
    EXPECT_FALSE(named<QPushButton>(dialog, dialog_names::kOk)->isDown());

    dialog.box(8)->setText(QStringLiteral("22"));
    QTest::mouseClick(named<QPushButton>(dialog, dialog_names::kOk), Qt::LeftButton);
    EXPECT_EQ(sink.messages.size(), 1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(ScfEquationTest, TheCalculatorTakesTheStoresAsNumbers)
{
    RecordingBendLibrary recording;
    app.EchoFlag = 0;
    app.stores.properties[CORVANE_P69_pipeOD] = QStringLiteral("323.9 mm");
    app.stores.properties[CORVANE_P101_ttclad].clear();
    app.stores.integers[CORVANE_I34_Nclad] = 1;
    const auto result = CalculateBendScf(app, recording);
    EXPECT_EQ(result, bendScfResultText(1.5, 1.004));
    EXPECT_EQ(*result, QStringLiteral("Calculation results:\r\nSCF at Weld Cap (OD):  1.50\r\nSCF at Weld Root (ID):  1.00"));
    EXPECT_EQ(recording.echo, 0);
    EXPECT_EQ(recording.controls[CORVANE_I64_Nbend - 1], 1);
    EXPECT_EQ(recording.controls[CORVANE_I34_Nclad - 1], 1);
    EXPECT_EQ(recording.parameters[CORVANE_P69_pipeOD - 1], 323.9);
    EXPECT_EQ(recording.parameters[CORVANE_P101_ttclad - 1], 0.0);
    EXPECT_EQ(recording.parameters[CORVANE_P270_Tthick - 1], 20.0);

    OldLibrary old;
    EXPECT_EQ(CalculateBendScf(app, old), std::nullopt);
    ASSERT_EQ(sink.messages.size(), 1);
    EXPECT_TRUE(sink.messages[0].text.startsWith(QStringLiteral("CorvaneDLL: ")));
}

TEST_F(ScfEquationTest, TheScreenTakesTheDialogsValuesOnOkOnly)
{
    SCFEquation_frm dialog(app, library);
    const std::array<QString, 2> texts{QStringLiteral("20"), QStringLiteral("1")};
    const std::array<QString, 2> units{QStringLiteral("mm"), QStringLiteral("mm")};
    const auto taken = EnterBendScfData(app, dialog, texts, units, [](QDialog& d) {
        d.show();
        auto& scf = static_cast<SCFEquation_frm&>(d);
        scf.box(9)->setText(QStringLiteral("1.5"));
        named<QPushButton>(scf, dialog_names::kOk)->click();
    });
    ASSERT_TRUE(taken);
    EXPECT_EQ((*taken)[0], QStringLiteral("20"));
    EXPECT_EQ((*taken)[1], QStringLiteral("1.5"));
    EXPECT_EQ(app.stores.properties[CORVANE_P271_delta], QStringLiteral("1.5"));

    const auto cancelled = EnterBendScfData(app, dialog, *taken, units, [](QDialog& d) {
        d.show();
        static_cast<SCFEquation_frm&>(d).box(8)->setText(QStringLiteral("40"));
        named<QPushButton>(static_cast<SCFEquation_frm&>(d), dialog_names::kCancel)->click();
    });
    EXPECT_EQ(cancelled, std::nullopt);
    EXPECT_EQ(app.stores.properties[CORVANE_P270_Tthick], QStringLiteral("20"));
}

}  // namespace
}  // namespace corvane_test
