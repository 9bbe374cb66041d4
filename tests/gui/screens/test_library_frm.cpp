// The fatigue library dialog: the shipped entries in environment order, OK and double click hand back
// the selected key, Cancel and Help leave the caller's selection, the dialog keeps its last choice and
// its minimum size.
#include <gtest/gtest.h>

#include <QPushButton>
#include <QCoreApplication>
#include <QHeaderView>
#include <QTreeWidget>

#include "model/lookup_database.hpp"
#include "screens/library_frm.hpp"

using namespace corvane;

namespace {

class LibraryFrmTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QString error;
        lookup = LookupDatabase::open(QStringLiteral(CORVANE_LOOKUP_DB_PATH), &error);
        ASSERT_TRUE(lookup) << error.toStdString();
        frm = std::make_unique<LibraryFrm>(*lookup);
    }

    // Opens the dialog, selects `row` (-1: none), then runs `act`.
    QString choose(int row, const std::function<void()>& act, QString selection = QString())
    {
        frm->choose(selection, [&](QDialog& dialog) {
            dialog.show();
            if (row >= 0) {
                frm->list()->setCurrentItem(frm->list()->topLevelItem(row));
            }
            act();
            dialogVisibleAfter = dialog.isVisible();
            dialog.hide();
        });
        return selection;
    }

    std::unique_ptr<LookupDatabase> lookup;
    std::unique_ptr<LibraryFrm> frm;
    bool dialogVisibleAfter = false;
};

TEST_F(LibraryFrmTest, ListsTheEntriesWithTheirCaptions)
{
    EXPECT_EQ(frm->windowTitle(), u"Fatigue Library"_qs);
    QTreeWidget* list = frm->list();
    ASSERT_EQ(list->topLevelItemCount(), 6);
    EXPECT_EQ(list->headerItem()->text(0), u"Fatigue Category"_qs);
    EXPECT_EQ(list->headerItem()->text(2), u"Fatigue Curve"_qs);
    EXPECT_EQ(list->topLevelItem(0)->text(0), u"Steels in air"_qs);
    EXPECT_EQ(list->topLevelItem(1)->text(1), u"R < 0.5, mean"_qs);
    EXPECT_EQ(list->topLevelItem(5)->text(0), u"Steels in marine environment, free corrosion"_qs);
    EXPECT_EQ(frm->button(0)->text(), u"&OK"_qs);
    EXPECT_EQ(frm->button(1)->text(), u"&Cancel"_qs);
    EXPECT_EQ(frm->button(2)->text(), u"&Help"_qs);
    // At its designed size every category and subcategory shows whole, inside the list.
    frm->show();
    QCoreApplication::processEvents();
    for (int column : {0, 1}) {
        EXPECT_LE(list->header()->sectionViewportPosition(column) + list->columnWidth(column), list->viewport()->width())
            << column;
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString text = list->topLevelItem(row)->text(column);
            EXPECT_GE(list->columnWidth(column), list->fontMetrics().horizontalAdvance(text)) << text.toStdString();
        }
    }
    frm->hide();
    frm->resize(10, 10);
    EXPECT_GE(frm->width(), frm->minimumWidth());
    EXPECT_GT(frm->minimumWidth(), 0);
    const QImage picture = frm->grab().toImage();
    EXPECT_FALSE(picture.isNull());
}

TEST_F(LibraryFrmTest, OkAndDoubleClickHandBackTheKeyCancelAndHelpDoNot)
{
    EXPECT_EQ(choose(1, [&] { frm->button(0)->click(); }), u"id002"_qs);
    EXPECT_FALSE(dialogVisibleAfter);
    EXPECT_EQ(choose(5, [&] { emit frm->list()->itemDoubleClicked(frm->list()->topLevelItem(5), 0); }), u"id006"_qs);
    EXPECT_EQ(choose(3, [&] { frm->button(1)->click(); }), QString());
    // Help leaves the dialog open; OK then returns the choice.
    EXPECT_EQ(choose(3,
                     [&] {
                         frm->button(2)->click();
                         EXPECT_TRUE(frm->isVisible());
                     }),
              QString());
    // Reopened, the last choice is still selected: OK alone returns it again.
    EXPECT_EQ(choose(-1, [&] { frm->button(0)->click(); }), u"id004"_qs);
}

}  // namespace
