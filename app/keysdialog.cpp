#include "keysdialog.h"

#include "app/qttext.h"
#include "i18n/language.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// A menu's or action's text as a reader sees it: without the mnemonic's mark.
QString shownText(const QString& text) {
    QString shown = text;
    shown.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    return shown;
}

QString keysOf(const QAction& action) {
    QStringList keys;
    for (const QKeySequence& shortcut : action.shortcuts()) {
        keys << shortcut.toString(QKeySequence::NativeText);
    }
    return keys.join(QStringLiteral(", "));
}

} // namespace

KeysDialog::KeysDialog(const QMenuBar& menus, const FixedView& fixed, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(qtText(Tr("Klávesové zkratky")));
    list = new QTableWidget(0, 2, this);
    list->setHorizontalHeaderLabels({qtText(Tr("Činnost")), qtText(Tr("Klávesy"))});
    list->verticalHeader()->hide();
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setShowGrid(false);
    list->setWordWrap(false);
    list->setTextElideMode(Qt::ElideNone);
    const auto add = [this](const QString& name, const QString& keys) {
        const int row = list->rowCount();
        list->insertRow(row);
        list->setItem(row, 0, new QTableWidgetItem(name));
        list->setItem(row, 1, new QTableWidgetItem(keys));
    };
    // The controls' keys under the name a screen reader gives their group.
    const auto row = [&fixed](int i) -> const ControlView& {
        return fixed.controls[static_cast<std::size_t>(i)];
    };
    const QString controls = qtText(row(row(fixed.controlsOrder.front()).parent).accessibleName);
    for (const ControlKeyView& key : fixed.controlKeys) {
        QStringList keys;
        for (const std::string& name : key.keys) {
            keys << QKeySequence::fromString(QString::fromStdString(name),
                                             QKeySequence::PortableText)
                        .toString(QKeySequence::NativeText);
        }
        add(controls + QStringLiteral(" › ") + qtText(key.name), keys.join(QStringLiteral(", ")));
    }
    for (const QAction* entry : menus.actions()) {
        const QMenu* menu = entry->menu();
        if (menu == nullptr) {
            continue;
        }
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || action->menu() != nullptr) {
                continue;
            }
            add(shownText(entry->text()) + QStringLiteral(" › ") + shownText(action->text()),
                keysOf(*action));
        }
    }
    list->resizeColumnsToContents();
    list->horizontalHeader()->setStretchLastSection(true);
    list->setMinimumWidth(list->horizontalHeader()->length() + 2 * list->frameWidth() + 24);
    list->setMinimumHeight(list->verticalHeader()->length() + list->horizontalHeader()->height() +
                           2 * list->frameWidth());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list);
    layout->addWidget(buttons);
}
