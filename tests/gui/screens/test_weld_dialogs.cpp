// The weld geometry and flaw-path dialogs: choices by button and picture, the hidden choice texts, the
// plot toggle and the pictures of each path set.
#include "screens_fixture.hpp"
#include "corvane.h"
#include "screens/dialog_names.hpp"
#include "support/named_child.hpp"

#include "screens/weld_dialogs.hpp"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSvgRenderer>
#include <QSvgWidget>

namespace corvane_test {
namespace {

using namespace corvane;

using WeldDialogsTest = ScreensTest;

void click(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

TEST(WeldPictures, EveryPictureIsThereAndDrawable)
{
    QStringList pictures;
    for (int n = 1; n <= 4; ++n) {
        pictures << weldGeometryPicture(n);
    }
    for (int set = 1; set <= 2; ++set) {
        pictures << weldPathsPicture(set);
        for (int path = 1; path <= 8; ++path) {
            pictures << weldStressVariationPicture(set, path);
        }
    }
    for (const char* name : {"crack_location_inside", "crack_location_outside", "crack_location_embedded",
                             "crack_location_through", "weld_detail", "variables_background"}) {
        pictures << QStringLiteral(":/screens/%1.svg").arg(QLatin1String(name));
    }
    for (const QString& picture : pictures) {
        QSvgRenderer renderer(picture);
        EXPECT_TRUE(renderer.isValid()) << picture.toStdString();
    }
    // Each stress-variation picture is titled with its set's caption of the path.
    QFile file(weldStressVariationPicture(1, 2));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("Path 2: At Weld Root Toe"));
}

TEST_F(WeldDialogsTest, GeometryDialogChoosesByButtonOrPicture)
{
    WeldGeoFrm dialog(app);
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("2"));
    dialog.show();
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_TRUE(dialog.option(2)->isChecked());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Weld Geometry"));
    EXPECT_EQ(dialog.option(3)->text(), QStringLiteral("  Geometry 3: geometrical discontinuities only at weld root"));

    click(dialog.picture(4));
    EXPECT_TRUE(dialog.option(4)->isChecked());
    EXPECT_EQ(named<QLineEdit>(dialog, dialog_names::kChoice)->text(), QStringLiteral("4"));
    dialog.option(1)->click();
    EXPECT_EQ(named<QLineEdit>(dialog, dialog_names::kChoice)->text(), QStringLiteral("1"));

    const QImage image = corvane::test::renderWindow(dialog, {760, 520}, QStringLiteral("weld_geometry"));
    EXPECT_TRUE(corvane::test::showsDrawing(image));

    named<QPushButton>(dialog, dialog_names::kOk)->click();
    EXPECT_FALSE(dialog.cancelled());
    EXPECT_FALSE(dialog.isVisible());

    // A choice naming no geometry leaves no button selected; Cancel and the close button cancel.
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("0"));
    EXPECT_EQ(dialog.selected(), 0);
    dialog.show();
    dialog.close();
    EXPECT_TRUE(dialog.cancelled());
}

TEST_F(WeldDialogsTest, PathDialogShowsThePathsOfItsSetAndTheirStressVariation)
{
    WeldPathFrm dialog(app);
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("2"));
    named<QLineEdit>(dialog, dialog_names::kPathSet)->setText(QStringLiteral("1"));
    dialog.show();
    EXPECT_TRUE(dialog.cancelled());
    EXPECT_EQ(dialog.option(2)->text(), QStringLiteral("Path 2: At Weld Root Toe"));
    EXPECT_TRUE(dialog.option(2)->isChecked());
    EXPECT_EQ(dialog.pathsPicture(), weldPathsPicture(1));
    EXPECT_FALSE(named<QWidget>(dialog, dialog_names::kPathsPicture)->isHidden());
    EXPECT_TRUE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());
    EXPECT_EQ(named<QPushButton>(dialog, dialog_names::kShowPlot)->text(),
              QStringLiteral("Show Plot of Typical Stress Variation for Selected Weld Flaw Growth Path"));

    named<QPushButton>(dialog, dialog_names::kShowPlot)->click();
    EXPECT_EQ(named<QPushButton>(dialog, dialog_names::kShowPlot)->text(), QStringLiteral("Hide Plot"));
    EXPECT_EQ(dialog.variationPicture(), weldStressVariationPicture(1, 2));
    EXPECT_FALSE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());
    EXPECT_TRUE(named<QWidget>(dialog, dialog_names::kPathsPicture)->isHidden());
    const QImage image = corvane::test::renderWindow(dialog, {1000, 460}, QStringLiteral("weld_path_plot"));
    EXPECT_TRUE(corvane::test::showsDrawing(image));

    // Another path shows its picture at once; Hide Plot returns to the paths.
    dialog.option(5)->click();
    EXPECT_EQ(named<QLineEdit>(dialog, dialog_names::kChoice)->text(), QStringLiteral("5"));
    EXPECT_EQ(dialog.variationPicture(), weldStressVariationPicture(1, 5));
    EXPECT_FALSE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());
    named<QPushButton>(dialog, dialog_names::kShowPlot)->click();
    EXPECT_TRUE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());

    // Each opening starts with the paths picture; the cap side has its own captions.
    named<QPushButton>(dialog, dialog_names::kShowPlot)->click();
    named<QPushButton>(dialog, dialog_names::kOk)->click();
    EXPECT_FALSE(dialog.cancelled());
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("2"));
    named<QLineEdit>(dialog, dialog_names::kPathSet)->setText(QStringLiteral("2"));
    dialog.show();
    EXPECT_TRUE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());
    EXPECT_EQ(named<QPushButton>(dialog, dialog_names::kShowPlot)->text(),
              QStringLiteral("Show Plot of Typical Stress Variation for Selected Weld Flaw Growth Path"));
    EXPECT_EQ(dialog.option(2)->text(), QStringLiteral("Path 2: Opposite Weld Root Toe"));
    EXPECT_EQ(dialog.pathsPicture(), weldPathsPicture(2));
    (void)corvane::test::renderWindow(dialog, {1000, 460}, QStringLiteral("weld_path_set2"));
}

TEST_F(WeldDialogsTest, PathDialogWithoutAPath)
{
    WeldPathFrm dialog(app);
    named<QLineEdit>(dialog, dialog_names::kPathSet)->setText(QStringLiteral("1"));
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("3"));
    dialog.show();
    named<QPushButton>(dialog, dialog_names::kOk)->click();
    ASSERT_TRUE(messages().isEmpty());

    // A choice of 0 clears the button left from the earlier opening: OK then asks for a path.
    named<QLineEdit>(dialog, dialog_names::kChoice)->setText(QStringLiteral("0"));
    dialog.show();
    EXPECT_EQ(dialog.selected(), 0);
    named<QPushButton>(dialog, dialog_names::kShowPlot)->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Please choose a path before displaying plot.")});
    EXPECT_TRUE(named<QWidget>(dialog, dialog_names::kVariationPicture)->isHidden());
    named<QPushButton>(dialog, dialog_names::kOk)->click();
    EXPECT_EQ(messages().back(), QStringLiteral("Please select a path..."));
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.cancelled());
    named<QPushButton>(dialog, dialog_names::kCancel)->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(dialog.cancelled());
}

TEST_F(WeldDialogsTest, TheScreenGivesThePathSetOfTheFlaw)
{
    const struct {
        std::int16_t crackCode, nearRoot;
        const char* set;
    } cases[] = {{4, 0, "1"}, {4, 1, "1"}, {7, 1, "1"}, {7, 0, "2"}, {3, 1, "2"}, {8, 0, "2"}};
    for (const auto& c : cases) {
        app.stores.integers[CORVANE_I11_nccode] = c.crackCode;
        app.stores.integers[CORVANE_I32_Nembedded] = c.nearRoot;
        EXPECT_EQ(weldPathSet(app.stores), std::optional(QString::fromLatin1(c.set))) << c.crackCode << "/" << c.nearRoot;
    }

    // No crack location: the message, then the dialog all the same with its earlier set.
    WeldPathFrm dialog(app);
    app.stores.integers[CORVANE_I11_nccode] = 0;
    app.stores.integers[CORVANE_I32_Nembedded] = 0;
    int shown = 0;
    const auto chosen = ChooseWeldPath(app, dialog, QStringLiteral("3"), [&](QDialog& d) {
        ++shown;
        d.show();
        named<QPushButton>(static_cast<WeldPathFrm&>(d), dialog_names::kOk)->click();
    });
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Display criteria problem: int(11)= 0, int(32)= 0")});
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(named<QLineEdit>(dialog, dialog_names::kPathSet)->text(), QStringLiteral("0"));
    EXPECT_EQ(chosen, std::optional(QStringLiteral("3")));
    EXPECT_EQ(app.DataChanged, 0);  // the same path: no change
}

TEST_F(WeldDialogsTest, TheScreenTakesTheChoiceUnlessCancelled)
{
    WeldGeoFrm dialog(app);
    const auto picked = ChooseWeldGeometry(app, dialog, QStringLiteral("1"), [](QDialog& d) {
        d.show();
        auto& geometry = static_cast<WeldGeoFrm&>(d);
        geometry.option(3)->click();
        named<QPushButton>(geometry, dialog_names::kOk)->click();
    });
    EXPECT_EQ(picked, std::optional(QStringLiteral("3")));
    EXPECT_GT(app.DataChanged, 0);

    app.DataChanged = 0;
    const auto cancelled = ChooseWeldGeometry(app, dialog, QStringLiteral("3"), [](QDialog& d) {
        d.show();
        static_cast<WeldGeoFrm&>(d).option(2)->click();
        d.close();
    });
    EXPECT_EQ(cancelled, std::nullopt);
    EXPECT_EQ(app.DataChanged, 0);
}

}  // namespace
}  // namespace corvane_test
