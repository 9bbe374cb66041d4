#include "screens/variable_markers.hpp"

#include "model/app_state.hpp"
#include "model/control_names.hpp"
#include "model/lookup_database.hpp"
#include "model/numbers.hpp"
#include "model/variable_markers.hpp"
#include "screens/input_screen.hpp"
#include "screens/layout.hpp"

#include <QLabel>
#include <QLayout>
#include <QRadioButton>
#include <QToolButton>

#include <vector>

namespace corvane {
namespace {

// Lays out the frames from the screen down to the box's own, so that the box stands where it is shown:
// a frame whose page has not been on display yet has not placed its boxes.
void settleLayouts(InputScreen& form, const QWidget& box)
{
    std::vector<QWidget*> chain;
    for (QWidget* w = box.parentWidget(); w; w = w->parentWidget()) {
        chain.push_back(w);
        if (w == &form) {
            break;
        }
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (QLayout* layout = (*it)->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
}

}  // namespace

void setMarkerPicture(InputScreen& form, int button, int picture)
{
    if (auto* b = form.controlAs<QToolButton>(ctl::kPSVarBtn, button)) {
        b->setIcon(form.host().markerPicture(picture));
        b->setProperty("Picture", picture);
    }
}

void PlaceIndependentVariableMarkers(AppState& app, InputScreen& form)
{
    const int screen = form.screenNo();
    for (int k : form.indicesOf(ctl::kPSIVLbl)) {
        form.control(ctl::kPSIVLbl, k)->hide();
    }
    if (!app.lookup) {
        return;
    }
    ValueStores& stores = app.stores;
    for (int i = 0; i < 2; ++i) {
        if (QWidget* b = form.control(ctl::kPSVarBtn, i)) {
            b->hide();
        }
        const int idx = variableControlIdx(app, i);
        if (idx <= 0) {
            continue;
        }
        const LookupRecord* row = app.lookup->queryControlByIdx(idx);
        if (!row || row->int32(QStringLiteral("ScreenNo")) != screen) {
            continue;
        }
        const int code = row->int32(QStringLiteral("Code"));
        if (screen < 1 || screen > 3) {
            app.messages().show(QStringLiteral("ERROR SPSB01: No grid for this screen: ") + signedNumberText(screen) +
                                QStringLiteral("  Unable to continue"));
            continue;
        }
        if (code >= FirstGridCode[static_cast<std::size_t>(screen)]) {
            const int labelIndex = screen == 1 ? 0 : row->int32(QStringLiteral("FrameNo"));
            if (auto* label = form.controlAs<QLabel>(ctl::kPSIVLbl, labelIndex)) {
                label->setText(i == 0 ? QStringLiteral("Primary Independent Variable")
                                      : QStringLiteral("Secondary Independent Variable"));
                label->show();
            }
            continue;
        }

        assignSecondarySlots(stores, idx, screen, i == 1);
        int button = i;
        int lastBox = -1;
        for (int slot = stores.SivSlotRange[0]; slot <= stores.SivSlotRange[1]; ++slot) {
            const auto s = static_cast<std::size_t>(slot);
            const LookupRecord* slotRow = app.lookup->queryControlByIdx(stores.SivControlIDX[s]);
            if (!slotRow) {
                continue;
            }
            stores.SivControlVarNum[s] = slotRow->int16(QStringLiteral("VarNum"));
            const int boxCode = slotRow->int32(QStringLiteral("Code"));
            QWidget* box = form.control(ctl::kDimText, boxCode);
            auto* marker = form.controlAs<QToolButton>(ctl::kPSVarBtn, button);
            if (!box || !marker) {
                continue;
            }
            lastBox = boxCode;
            settleLayouts(form, *box);
            box->hide();
            if (marker->parentWidget() != box->parentWidget()) {
                marker->setParent(box->parentWidget());
            }
            marker->raise();
            marker->move(box->x() - twipsToPixels(*box, 25), box->y());
            const int view = slotRow->isNull(QStringLiteral("ViewNo")) ? -1 : slotRow->int32(QStringLiteral("ViewNo"));
            if (view > -1) {
                const auto* page = form.controlAs<QRadioButton>(ctl::kDisplayOpt, view);
                marker->setVisible(page && page->isChecked());
            } else {
                marker->show();
            }
            ++button;
        }
        for (int b = button; b <= 3; ++b) {
            if (QWidget* marker = form.control(ctl::kPSVarBtn, b)) {
                marker->hide();
            }
        }
        if (screen == 2) {
            auto* strain = form.controlAs<QRadioButton>(ctl::kRSOpt, 0);
            auto* spool = form.controlAs<QRadioButton>(ctl::kRSOpt, 1);
            if ((lastBox == 6 || lastBox == 23) && strain && spool) {
                spool->setChecked(true);
                strain->setEnabled(false);
            } else if ((lastBox == 7 || lastBox == 24) && strain && spool) {
                strain->setChecked(true);
                spool->setEnabled(false);
            }
        }
        if (i == 0) {
            const bool valid = primaryRangeValid(app, app.lookup->queryControlByIdx(idx));
            setMarkerPicture(form, 0, valid ? kPrimaryValid : kPrimaryInvalid);
            if (stores.PIVSTEPS < 1) {
                stores.PIVSTEPS = 25;
            }
        } else {
            const bool good = recountSecondaryValues(app);
            const int picture = stores.NUM2NDVALS >= 1 && good ? kSecondaryDefined : kSecondaryMissing;
            for (int b = 1; b <= (screen == 3 ? 3 : 1); ++b) {
                setMarkerPicture(form, b, picture);
            }
        }
    }
}

}  // namespace corvane
