#include "frame/info_frm.hpp"

#include "frame/frame_names.hpp"

#include "frame/twips.hpp"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace corvane {

InfoFrm::InfoFrm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), Text1(new QPlainTextEdit(this)),
      CopyClipBtn(new QPushButton(QStringLiteral("Copy to Clipboard"), this)),
      CloseBtn(new QPushButton(QStringLiteral("Close"), this))
{
    setObjectName(QStringLiteral("InfoFrm"));
    setWindowTitle(QStringLiteral("Info"));
    setModal(true);
    const auto px = [this](int twips) { return twipsToPixels(*this, twips); };
    resize(px(8970), px(3960));
    auto* heading = new QLabel(QStringLiteral("Auto Run Error Messages"), this);
    heading->setObjectName(QString(frame_names::kInfoHeading));
    heading->setGeometry(px(120), px(120), px(4000), px(255));
    Text1->setObjectName(QString(frame_names::kInfoText));
    Text1->setGeometry(px(120), px(420), px(8610), px(2700));
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    CopyClipBtn->setObjectName(QString(frame_names::kInfoCopy));
    CopyClipBtn->setGeometry(px(120), px(3240), px(1935), px(375));
    CloseBtn->setObjectName(QString(frame_names::kInfoClose));
    CloseBtn->setGeometry(px(7560), px(3240), px(1170), px(375));
    connect(CopyClipBtn, &QPushButton::clicked, this, [this] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(Text1->toPlainText());
    });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::accept);
}

void InfoFrm::setMessages(const QString& messages) { Text1->setPlainText(messages); }

}  // namespace corvane
