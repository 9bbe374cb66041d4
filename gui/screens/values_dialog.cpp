#include "screens/values_dialog.hpp"

#include "corvane.h"
#include "model/app_state.hpp"
#include "model/control_validation.hpp"
#include "model/value_checks.hpp"
#include "model/variable_markers.hpp"
#include "screens/input_screen.hpp"
#include "screens/layout.hpp"
#include "screens/variable_markers.hpp"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace corvane {
namespace {

constexpr int kColumnLefts[kValueColumns] = {2985, 6765, 10725};
constexpr int kBoxWidth = 1800;
constexpr int kFirstRowTop = 720;
constexpr int kRowStep = 420;

QString unitCaption(const AppState& app, const LookupRecord* row)
{
    if (!row) {
        return QString();
    }
    switch (app.stores.integers[CORVANE_I01_munits]) {
    case 0:
        return row->text(QStringLiteral("EnglishUnits"));
    case 1:
        return row->text(QStringLiteral("MetricUnits"));
    default:
        return QString();
    }
}

}  // namespace

void ScreenHost::runValuesDialog(SIValuesFrm& dialog) { dialog.exec(); }

SIValuesFrm::SIValuesFrm(AppState& app, QWidget* parent) : QDialog(parent), app_(app)
{
    setWindowTitle(QStringLiteral("Secondary Independent Variable Values"));
    setModal(true);
    resize(twipsToPixels(*this, 13710), twipsToPixels(*this, 4905));
    const auto px = [this](int twips) { return twipsToPixels(*this, twips); };
    for (int r = 0; r < kValueRows; ++r) {
        auto* label = new QLabel(QStringLiteral("Value %1:").arg(r + 1), this);
        label->setGeometry(px(1700), px(kFirstRowTop + r * kRowStep), px(1200), px(300));
        rowLabels_[static_cast<std::size_t>(r)] = label;
    }
    for (int c = 0; c < kValueColumns; ++c) {
        auto* title = new QLabel(QStringLiteral("Secondary Independent Variable Name"), this);
        title->setGeometry(px(kColumnLefts[c]), px(240), px(3600), px(420));
        title->setWordWrap(true);
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setStyleSheet(QStringLiteral("color: #008000;"));
        titles_[static_cast<std::size_t>(c)] = title;
        for (int r = 0; r < kValueRows; ++r) {
            const int index = 100 * c + r;
            auto* box = new QLineEdit(this);
            box->setObjectName(QStringLiteral("SIValue(%1)").arg(index));
            box->setGeometry(px(kColumnLefts[c]), px(kFirstRowTop + r * kRowStep), px(kBoxWidth), px(330));
            box->installEventFilter(this);
            connect(box, &QLineEdit::textChanged, this, [this] {
                if (!app_.EventBusy.active()) {
                    lastErrorBox_ = 0;
                }
            });
            boxes_[index] = box;
            auto* unit = new QLabel(QStringLiteral("(Units)"), this);
            unit->setGeometry(px(kColumnLefts[c] + kBoxWidth + 60), px(kFirstRowTop + r * kRowStep), px(1700), px(300));
            units_[index] = unit;
        }
    }
    stepsLabel_ = new QLabel(QStringLiteral("Number of Steps in PIV Range:"), this);
    stepsLabel_->setGeometry(px(120), px(kFirstRowTop + 3 * kRowStep), px(2800), px(300));
    steps_ = new QLineEdit(QStringLiteral("25"), this);
    steps_->setObjectName(QStringLiteral("PIVStepsTxt"));
    steps_->setGeometry(px(kColumnLefts[0]), px(kFirstRowTop + 3 * kRowStep), px(900), px(330));
    stepsDefault_ = new QLabel(QStringLiteral("(Default = 25)"), this);
    stepsDefault_->setGeometry(px(kColumnLefts[0] + 960), px(kFirstRowTop + 3 * kRowStep), px(1500), px(300));
    for (QWidget* w : std::initializer_list<QWidget*>{stepsLabel_, steps_, stepsDefault_}) {
        w->hide();
    }
    ok_ = new QPushButton(QStringLiteral("&OK"), this);
    ok_->setGeometry(px(120), px(kFirstRowTop), px(1200), px(420));
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel_->setObjectName(QStringLiteral("Cancel_Btn"));
    cancel_->setGeometry(px(120), px(kFirstRowTop + 540), px(1200), px(420));
    insertDelete_[0] = new QPushButton(QStringLiteral("&Insert"), this);
    insertDelete_[0]->setToolTip(QStringLiteral("Click in an entry box and then click here to insert at that location"));
    insertDelete_[0]->setGeometry(px(120), px(kFirstRowTop + 4 * kRowStep), px(1200), px(420));
    insertDelete_[1] = new QPushButton(QStringLiteral("&Delete"), this);
    insertDelete_[1]->setToolTip(QStringLiteral("Click in an entry box and then click here to delete at that location"));
    insertDelete_[1]->setGeometry(px(120), px(kFirstRowTop + 4 * kRowStep + 540), px(1200), px(420));
    for (QPushButton* b : {ok_, cancel_, insertDelete_[0], insertDelete_[1]}) {
        b->setFocusPolicy(Qt::StrongFocus);
    }
    insertDelete_[0]->setFocusPolicy(Qt::NoFocus);
    insertDelete_[1]->setFocusPolicy(Qt::NoFocus);
    connect(ok_, &QPushButton::clicked, this, [this] { okClicked(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { cancelClicked(); });
    connect(insertDelete_[0], &QPushButton::clicked, this, [this] { insertDelete(0); });
    connect(insertDelete_[1], &QPushButton::clicked, this, [this] { insertDelete(1); });
    if (parent) {
        const QRect host = parent->window()->geometry();
        move(host.x() + (host.width() - width()) / 2, host.y() + (host.height() - height()) / 2);
    }
}

QLineEdit* SIValuesFrm::valueBox(int index) const
{
    const auto it = boxes_.find(index);
    return it == boxes_.end() ? nullptr : it->second;
}

QLabel* SIValuesFrm::unitLabel(int index) const
{
    const auto it = units_.find(index);
    return it == units_.end() ? nullptr : it->second;
}

void SIValuesFrm::setColumnRow(int column, const LookupRecord* row)
{
    if (column >= 0 && column < kValueColumns) {
        rows_[static_cast<std::size_t>(column)] = row ? std::optional<LookupRecord>(*row) : std::nullopt;
    }
}

void SIValuesFrm::setColumnVisible(int column, bool visible)
{
    for (int r = 0; r < kValueRows; ++r) {
        valueBox(100 * column + r)->setVisible(visible);
        unitLabel(100 * column + r)->setVisible(visible);
    }
    titles_[static_cast<std::size_t>(column)]->setVisible(visible);
}

void SIValuesFrm::setMode(int mode)
{
    if (mode == 0) {
        mode_ = 0;
        helpContext_ = 400;
        for (int r = 2; r < kValueRows; ++r) {
            rowLabels_[static_cast<std::size_t>(r)]->hide();
            valueBox(r)->hide();
            unitLabel(r)->hide();
        }
        // The other columns take no part in a range.
        setColumnVisible(1, false);
        setColumnVisible(2, false);
        insertDelete_[0]->hide();
        insertDelete_[1]->hide();
        setWindowTitle(QStringLiteral("Primary Independent Variable Values"));
        rowLabels_[0]->setText(QStringLiteral("Min Value:"));
        rowLabels_[1]->setText(QStringLiteral("Max Value:"));
        for (QWidget* w : std::initializer_list<QWidget*>{stepsLabel_, steps_, stepsDefault_}) {
            w->show();
        }
    } else if (mode == 1) {
        mode_ = 1;
        helpContext_ = 401;
    }
    fitHeightToContent();
}

void SIValuesFrm::fitHeightToContent()
{
    // As high as the controls of the mode need, with the designed margin below the lowest.
    int bottom = 0;
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!child->isHidden()) {
            bottom = std::max(bottom, child->geometry().bottom() + 1);
        }
    }
    if (bottom > 0) {
        resize(width(), bottom + twipsToPixels(*this, 360));
    }
}

void SIValuesFrm::boxFocused(int index)
{
    if (QLineEdit* box = valueBox(index)) {
        box->setSelection(0, 255);
    }
    focusedBox_ = index;
}

bool SIValuesFrm::checkValue(int index)
{
    QLineEdit* box = valueBox(index);
    if (!box || app_.EventBusy.active()) {
        return rejected_[index];
    }
    ModeGuard busy(app_.EventBusy);
    QString text = box->text().trimmed();
    const std::optional<LookupRecord>& record = rows_[static_cast<std::size_t>(std::clamp(index / 100, 0, 2))];
    const LookupRecord* row = record ? &*record : nullptr;
    const QString mask = row ? row->text(QStringLiteral("Mask")) : QString();
    const QString type = row ? row->text(QStringLiteral("VariableType")) : QString();
    if (mode_ == 0) {
        app_.stores.PIVMASK = mask;
    }
    bool rejected = false;
    if (!text.isEmpty()) {
        std::int16_t failed = 0;
        FormatInputValue(app_, mask, type, text, failed);
        if (failed == 0) {
            QString message;
            std::int16_t level = kLevelNone;
            ValidateNum(app_, text, row, message, level);
            lastLevel_ = level;
            box->setText(text);
            if (!message.isEmpty() && (index != lastErrorBox_ || message != lastErrorText_)) {
                app_.messages().show(message, QString::fromLatin1(kUserInputErrorTitle), MessageIcon::Critical);
                box->setFocus(Qt::OtherFocusReason);
                app_.processEvents();
                lastErrorText_ = message;
                lastErrorBox_ = index;
            }
            rejected = level == kLevelError;
        } else {
            if (index != lastErrorBox_) {
                box->setFocus(Qt::OtherFocusReason);
                app_.processEvents();
            }
            rejected = true;
        }
    }
    rejected_[index] = rejected;
    return rejected;
}

bool SIValuesFrm::rejectedBox(int index)
{
    return checkValue(index);
}

void SIValuesFrm::insertDelete(int index)
{
    ValueColumns values = columns();
    if (index == 0) {
        if (!insertValueAt(values, focusedBox_)) {
            app_.messages().show(kColumnFull);
            return;
        }
    } else {
        deleteValueAt(values, focusedBox_);
    }
    const int column = focusedBox_ / 100;
    for (int r = 0; r < kValueRows; ++r) {
        valueBox(100 * column + r)->setText(values.text[static_cast<std::size_t>(column)][static_cast<std::size_t>(r)]);
    }
}

ValueColumns SIValuesFrm::columns() const
{
    ValueColumns values;
    for (int c = 0; c < kValueColumns; ++c) {
        for (int r = 0; r < kValueRows; ++r) {
            values.text[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)] = valueBox(100 * c + r)->text();
        }
        values.visible[static_cast<std::size_t>(c)] = ownVisible(valueBox(100 * c));
    }
    return values;
}

bool SIValuesFrm::okClicked()
{
    const bool stored = mode_ == 0 ? storePrimary() : mode_ == 1 ? storeSecondary() : false;
    if (stored) {
        finish();
    }
    return stored;
}

bool SIValuesFrm::storePrimary()
{
    for (int b = 0; b < 2; ++b) {
        if (valueBox(b)->text().trimmed().isEmpty()) {
            app_.messages().show(kPrimaryUndefined);
            valueBox(b)->setFocus(Qt::OtherFocusReason);
            return false;
        }
        if (rejectedBox(b)) {
            valueBox(b)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    QString message;
    const std::optional<std::int16_t> steps = stepsFromText(steps_->text(), &message);
    if (!steps) {
        app_.messages().show(message, QString::fromLatin1(kUserInputErrorTitle), MessageIcon::Critical);
        steps_->setFocus(Qt::OtherFocusReason);
        return false;
    }
    ValueStores& stores = app_.stores;
    stores.PIMINMAX[0] = valueBox(0)->text().trimmed();
    stores.PIMINMAX[1] = valueBox(1)->text().trimmed();
    SortValueStrings(stores.PIMINMAX.data(), 2, 1, 1);
    stores.PIVSTEPS = *steps;
    return true;
}

bool SIValuesFrm::storeSecondary()
{
    const ValueColumns values = columns();
    const int slotCount = std::clamp(app_.stores.SivSlotRange[1] - app_.stores.SivSlotRange[0] + 1, 1, kValueColumns);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const SecondaryCheck check = CheckSecondary(values, slotCount);
    QApplication::restoreOverrideCursor();
    for (const QString& message : check.messages) {
        app_.messages().show(message, QString(), MessageIcon::Critical);
    }
    if (check.error) {
        valueBox(0)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // Linked columns must give every case a partner value.
    const int visible = values.visibleColumns();
    for (int c = 1; c < std::min(visible, slotCount); ++c) {
        if (check.counts[static_cast<std::size_t>(c)] != check.counts[0]) {
            app_.messages().show(kUnequalSecondaryColumns, QString(), MessageIcon::Critical);
            valueBox(100 * c)->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    const int n = check.count;
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < visible; ++c) {
            if (rejectedBox(100 * c + r)) {
                return false;
            }
        }
    }
    storeSecondaryValues(app_.stores, columns(), n);
    return true;
}

void SIValuesFrm::finish()
{
    app_.stampDataChanged();
    done(QDialog::Accepted);
}

void SIValuesFrm::cancelClicked()
{
    done(QDialog::Rejected);
}

bool SIValuesFrm::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box) {
        int index = -1;
        for (const auto& [i, b] : boxes_) {
            if (b == box) {
                index = i;
            }
        }
        if (event->type() == QEvent::FocusIn) {
            boxFocused(index);
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const QWidget* next = QApplication::focusWidget();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && next != cancel_) {
                checkValue(index);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->modifiers() == Qt::NoModifier && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)) {
                QLineEdit* next = valueBox(index + (key->key() == Qt::Key_Down ? 1 : -1));
                if (next && next->isVisible()) {
                    next->setFocus(Qt::OtherFocusReason);
                }
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ShowVariableValuesDialog(AppState& app, int mode, InputScreen& screen, bool show)
{
    if (mode != 0 && mode != 1) {
        return;
    }
    ValueStores& stores = app.stores;
    SIValuesFrm dialog(app, &screen);
    if (mode == 0) {
        const int idx = variableControlIdx(app, 0);
        const LookupRecord* found = app.lookup && idx > 0 ? app.lookup->queryControlByIdx(idx) : nullptr;
        const std::optional<LookupRecord> row = found ? std::optional<LookupRecord>(*found) : std::nullopt;
        const QString unit = unitCaption(app, found);
        dialog.unitLabel(0)->setText(unit);
        dialog.unitLabel(1)->setText(unit);
        dialog.valueBox(0)->setText(stores.PIMINMAX[0]);
        dialog.valueBox(1)->setText(stores.PIMINMAX[1]);
        dialog.columnTitle(0)->setText(found ? found->text(QStringLiteral("Description")) : QString());
        dialog.stepsBox()->setText(QString::number(stores.PIVSTEPS));
        dialog.setColumnRow(0, found);
        dialog.setMode(0);
        screen.host().runValuesDialog(dialog);
        const bool valid = primaryRangeValid(app, row ? &*row : nullptr);
        setMarkerPicture(screen, 0, valid ? kPrimaryValid : kPrimaryInvalid);
        if (stores.PIVSTEPS < 1) {
            stores.PIVSTEPS = 25;
        }
        return;
    }

    int column = 0;
    for (int slot = stores.SivSlotRange[0]; slot <= stores.SivSlotRange[1] && column < kValueColumns; ++slot, ++column) {
        if (slot < 0 || slot >= kSecondarySlots) {
            continue;
        }
        const auto s = static_cast<std::size_t>(slot);
        if (stores.SivControlIDX[s] <= 0 || !app.lookup) {
            continue;
        }
        const LookupRecord* row = app.lookup->queryControlByIdx(stores.SivControlIDX[s]);
        const QString unit = unitCaption(app, row);
        const QString description = row ? row->text(QStringLiteral("Description")) : QString();
        for (int r = 0; r < kValueRows; ++r) {
            const int b = 100 * column + r;
            dialog.unitLabel(b)->setText(unit);
            dialog.valueBox(b)->setText(stores.SECONDARYVAL[s][static_cast<std::size_t>(r)]);
        }
        dialog.setColumnVisible(column, true);
        dialog.columnTitle(column)->setText(description);
        dialog.setColumnRow(column, row);
        stores.SivDescriptions[s] = description;
        stores.SivUnits[s] = unit;
    }
    stores.SivControlCount = static_cast<std::int16_t>(column);
    for (int c = column; c < kValueColumns; ++c) {
        dialog.setColumnVisible(c, false);
        stores.SivDescriptions[static_cast<std::size_t>(c)].clear();
        stores.SivUnits[static_cast<std::size_t>(c)].clear();
    }
    if (show) {
        dialog.setMode(1);
        screen.host().runValuesDialog(dialog);
    }
    const int picture = stores.NUM2NDVALS < 1 ? kSecondaryMissing : kSecondaryDefined;
    for (int b = 1; b <= 3; ++b) {
        setMarkerPicture(screen, b, picture);
    }
}

}  // namespace corvane
