#pragma once
// Support of the screen tests: an application state with recorded messages, a host that records what
// the screens ask of the main window, and test screens whose controls are made from the ControlsInfo
// rows of the open lookup database (every row's control in its frame or page, as the rows place them).
#include "gui/model/model_fixture.hpp"

#include "model/control_names.hpp"
#include "model/grid_table_model.hpp"
#include "model/screen_config_maps.hpp"
#include "model/text_box_inventory.hpp"
#include "screens/input_screen.hpp"
#include "screens/layout.hpp"
#include "screens/values_dialog.hpp"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

namespace corvane_test {

class RecordingHost : public corvane::ScreenHost {
public:
    void showHelp(QWidget*, int contextId) override { helpShown.push_back(contextId); }
    QIcon markerPicture(int) override { return {}; }
    void setStatusLine(const QString& text) override { statusLine = text; }
    corvane::InputScreen* analysisScreen() override { return analysis; }
    void runValuesDialog(corvane::SIValuesFrm& dialog) override
    {
        ++dialogsRun;
        if (drive) {
            drive(dialog);
        }
    }

    std::vector<int> helpShown;
    QString statusLine;
    corvane::InputScreen* analysis = nullptr;
    std::function<void(corvane::SIValuesFrm&)> drive;
    int dialogsRun = 0;
};

// The shipped schema without the NOT NULL of ScreenNo and Code, for rows the database must never hold.
inline std::string schemaAllowingNullCodes()
{
    QString text;
    corvane::readTextFile(QStringLiteral(CORVANE_SOURCE_DIR "/data/lookup/schema.sql"), &text);
    text.replace(QStringLiteral("ScreenNo                INTEGER NOT NULL"), QStringLiteral("ScreenNo INTEGER"));
    text.replace(QStringLiteral("Code                    INTEGER NOT NULL"), QStringLiteral("Code INTEGER"));
    return text.toStdString();
}

class ScreenBuildTest : public ModelTest {
protected:
    // Rows from this idx on are left out of the test screens: controls the screen does not have.
    static constexpr int kUnknownRows = 90000;

    // A screen with every control that the open database's rows of that screen address: frames and
    // pages first, then the boxes, options, grids and buttons in their frame (FrameNo) or page (ViewNo).
    std::unique_ptr<corvane::InputScreen> buildScreen(int screenNo)
    {
        using namespace corvane;
        auto screen = std::make_unique<InputScreen>(app, screenNo, &host);
        InputScreen& s = *screen;
        s.resize(1200, 800);
        QWidget* root = &s;
        if (screenNo == 1) {
            root = s.addFrame(&s, ctl::kGeoFrame, 0);
            root->setGeometry(8, twipsToPixels(s, 20), 1030, twipsToPixels(s, 11415));
        }
        const QString pages = pageArrayOf(screenNo);
        const int pageCount = screenNo == 2 ? 7 : screenNo == 3 ? 12 : 0;
        if (pageCount > 0) {
            auto* options = s.addFrame(&s, ctl::kDisplayOptFrame, 0, QStringLiteral("Display Inputs"));
            options->setGeometry(8, 8, 180, 400);
            for (int k = 0; k < pageCount; ++k) {
                s.addOption(options, ctl::kDisplayOpt, k, QStringLiteral("Page %1").arg(k));
                auto* page = s.addFrame(&s, pages, k, QStringLiteral("Page %1").arg(k));
                page->setGeometry(200, 8, 900, 700);
                if (k > 0) {
                    page->hide();
                }
            }
            s.setOptionHandler(ctl::kDisplayOpt, [&s, pages, pageCount](int k) {
                for (int p = 0; p < pageCount; ++p) {
                    s.control(pages, p)->setVisible(p == k);
                }
            });
        }
        const auto rowsOf = [this, screenNo] {
            std::vector<const LookupRecord*> rows;
            for (const LookupRecord& row : app.lookup->controlsInfo()) {
                if (!row.isNull(QStringLiteral("ScreenNo")) && row.int32(QStringLiteral("ScreenNo")) == screenNo &&
                    !row.isNull(QStringLiteral("Code")) && row.int32(QStringLiteral("idx")) < kUnknownRows) {
                    rows.push_back(&row);
                }
            }
            return rows;
        }();
        const auto containerOf = [&](const LookupRecord& row, int ownFrame) -> QWidget* {
            const int frame = row.isNull(QStringLiteral("FrameNo")) ? -1 : row.int32(QStringLiteral("FrameNo"));
            const int view = row.isNull(QStringLiteral("ViewNo")) ? -1 : row.int32(QStringLiteral("ViewNo"));
            if (frame >= 0 && frame != ownFrame && s.control(ctl::kFrame, frame)) {
                return s.control(ctl::kFrame, frame);
            }
            if (view >= 0 && s.control(pages, view)) {
                return s.control(pages, view);
            }
            return root;
        };
        // Frames, then their nesting.
        for (const LookupRecord* row : rowsOf) {
            const ControlAddress a = addressOfCode(screenNo, row->int32(QStringLiteral("Code")));
            if (a.kind == ControlKind::Frame && !s.control(a.array, a.index)) {
                s.addFrame(root, a.array, a.index, QStringLiteral("Frame %1").arg(a.index));
            }
        }
        for (const LookupRecord* row : rowsOf) {
            const ControlAddress a = addressOfCode(screenNo, row->int32(QStringLiteral("Code")));
            if (a.kind == ControlKind::Frame) {
                QWidget* frame = s.control(a.array, a.index);
                QWidget* container = containerOf(*row, a.index);
                if (frame->parentWidget() != container && !frame->isAncestorOf(container)) {
                    frame->setParent(container);
                }
            }
        }
        for (const LookupRecord* row : rowsOf) {
            const ControlAddress a = addressOfCode(screenNo, row->int32(QStringLiteral("Code")));
            QWidget* container = containerOf(*row, -1);
            switch (a.kind) {
            case ControlKind::TextBox:
                if (!s.control(ctl::kDimText, a.index)) {
                    const auto box = findTextBox(screenNo, a.index);
                    s.addTextBox(container, a.index, box ? box->tag : 0, row->text(QStringLiteral("Description")));
                }
                break;
            case ControlKind::OptionFirstKind:
            case ControlKind::OptionSecondKind:
                if (a.index >= 0 && !s.control(a.array, a.index)) {
                    // Each pair of option buttons in its own untitled frame, as one choice.
                    const QString groupName = a.array + QStringLiteral("Group");
                    auto* group = container->findChild<QGroupBox*>(groupName, Qt::FindDirectChildrenOnly);
                    if (!group) {
                        group = new QGroupBox(container);
                        group->setObjectName(groupName);
                        group->setFlat(true);
                    }
                    s.addOption(group, a.array, a.index, QStringLiteral("%1 %2").arg(a.array).arg(a.index));
                }
                break;
            case ControlKind::CommandButton:
                if (!s.control(a.array, a.index)) {
                    s.addButton(container, a.array, a.index, QStringLiteral("Button %1").arg(a.index));
                }
                break;
            case ControlKind::GridColumn:
                for (int g : a.grids) {
                    if (!s.control(a.array, g)) {
                        s.addGrid(container, a.array, g);
                    }
                }
                break;
            default:
                break;
            }
        }
        for (int b = 0; b < (screenNo == 3 ? 4 : 2); ++b) {
            s.addVariableButton(root, b);
        }
        for (int k = 0; k < 20; ++k) {
            s.addLabel(root, ctl::kPSIVLbl, k);
        }
        if (screenNo == 2) {
            for (int k : {1, 2, 3, 5, 7, 9}) {
                s.addLabel(root, ctl::kMsgLbl, k);
            }
            s.addLabel(root, ctl::kMsgTxt, 0, corvane::kOriginOutsideNote)->hide();
            s.addLabel(root, ctl::kMsgTxt, 1, corvane::kOriginInsideNote)->hide();
        }
        s.addScrollBar();
        return screen;
    }

    RecordingHost host;
};

}  // namespace corvane_test
