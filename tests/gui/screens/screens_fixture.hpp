#pragma once
// Support of the screen tests: an application state over the shipped lookup database with its messages
// recorded, a clipboard and a file dialog that keep text, a grid panel made to order and the checks of
// an offscreen rendering.
#include "gui/model/model_fixture.hpp"
#include "corvane.h"
#include "gui/results/window_checks.hpp"

#include "model/grid_text.hpp"
#include "screens/cell_edit.hpp"
#include "screens/grid_panel.hpp"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <memory>

namespace corvane_test {

class TextClipboard : public corvane::Clipboard {
public:
    void clear() override { content.clear(); }
    void setText(const QString& text) override { content = text; }
    QString text() const override { return content; }
    QString content;
};

// Answers the file dialog with a fixed path (empty: Cancel).
class FixedFileDialog : public corvane::CommonDialog {
public:
    bool showOpen() override { return answer(); }
    bool showSave() override { return answer(); }
    QString path;

private:
    bool answer()
    {
        state.FileName = path;
        return !path.isEmpty();
    }
};

class ScreensTest : public ModelTest {
protected:
    void SetUp() override
    {
        useShippedLookup();
        app.stores.integers[CORVANE_I01_munits] = 1;  // Metric
        app.stores.MinCrackRows = 1;
        app.stores.MaxCrackRows = 100;
    }

    // A shown panel over grid `gridIndex` of `screen`.
    corvane::GridPanel& panel(int screen, int gridIndex)
    {
        const corvane::GridCommandEntry* entry = corvane::gridCommandEntry(screen, gridIndex);
        EXPECT_NE(entry, nullptr);
        panels.push_back(std::make_unique<corvane::GridPanel>(
            app, *entry, corvane::GridPanelServices{&clipboard, &files, nullptr}));
        corvane::GridPanel& p = *panels.back();
        p.setMarker([this](std::int32_t colour) { markers.push_back(colour); });
        p.resize(700, 400);
        p.show();
        return p;
    }

    // Fills a table with rows of cell texts.
    void setRows(corvane::GridId id, const std::vector<QStringList>& rows)
    {
        corvane::GridTable& table = app.grids[id];
        table.redim(static_cast<int>(rows.size()) - 1, table.upperColumn());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            for (int c = 0; c < rows[r].size(); ++c) {
                table.setCell(static_cast<int>(r), c, rows[r][c]);
            }
        }
    }

    static void sendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(target, &press);
    }

    // Opens the editor on (row, column) of a panel, types `text` and presses `key`; returns the editor
    // when it is still open on that cell.
    static QLineEdit* typeInCell(corvane::GridPanel& p, int row, int column, const QString& text,
                                 int key = Qt::Key_Return)
    {
        const QModelIndex index = p.model().index(row, column);
        p.view()->setCurrentIndex(index);
        p.view()->edit(index);
        QLineEdit* editor = p.delegate().openEditor();
        EXPECT_NE(editor, nullptr);
        if (!editor) {
            return nullptr;
        }
        editor->setText(text);
        sendKey(editor, key);
        QLineEdit* open = p.delegate().openEditor();
        return open == editor && p.view()->currentIndex() == index ? open : nullptr;
    }

    TextClipboard clipboard;
    FixedFileDialog files;
    std::vector<std::int32_t> markers;
    std::vector<std::unique_ptr<corvane::GridPanel>> panels;
};

}  // namespace corvane_test
