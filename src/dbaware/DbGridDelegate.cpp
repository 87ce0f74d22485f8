#include "dbaware/DbGridDelegate.h"

#include "dbaware/DbGrid.h"
#include "dbaware/DbGridModel.h"
#include "storage/Field.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>

namespace {

const char* const initialText = "dbgridInitialText";

QIcon ellipsisIcon(const QWidget* w) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(w->palette().color(QPalette::ButtonText));
    p.drawText(pm.rect(), Qt::AlignCenter, QStringLiteral("..."));
    return QIcon(pm);
}

QLineEdit* lineEditOf(QWidget* editor) {
    if (auto* combo = qobject_cast<QComboBox*>(editor))
        return combo->lineEdit();
    return qobject_cast<QLineEdit*>(editor);
}

} // namespace

DbGridDelegate::DbGridDelegate(DbGrid* grid)
    : QStyledItemDelegate(grid)
    , m_grid(grid) {}

QWidget* DbGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                      const QModelIndex& index) const {
    // a cell that cannot be changed opens no editor
    if (!m_grid->canOpenEditor(index))
        return nullptr;
    const DbGridModel* model = m_grid->gridModel();
    const DbGridColumn& column = model->column(index.column());
    QWidget* editor = nullptr;
    QLineEdit* line = nullptr;
    if (!column.pickList.isEmpty()) {
        auto* combo = new QComboBox(parent);
        combo->setEditable(true);
        combo->setInsertPolicy(QComboBox::NoInsert);
        combo->addItems(column.pickList);
        combo->setCompleter(nullptr);
        connect(combo, &QComboBox::activated, m_grid, &DbGrid::cellTextChanged);
        editor = combo;
        line = combo->lineEdit();
    } else {
        line = new QLineEdit(parent);
        editor = line;
    }
    line->setFrame(false);
    // the first change typed into a cell of an existing row puts the row into edit state
    connect(line, &QLineEdit::textEdited, m_grid, &DbGrid::cellTextChanged);
    if (const Field* f = model->field(index.column())) {
        if (f->type() == FieldType::Text && f->size() > 0)
            line->setMaxLength(f->size());
    }
    line->setAlignment(Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()));
    if (column.button == DbGridColumn::Ellipsis) {
        auto* action = new QAction(ellipsisIcon(line), QStringLiteral("..."), line);
        action->setObjectName(QStringLiteral("ellipsis"));
        const int col = index.column();
        auto* self = const_cast<DbGridDelegate*>(this);
        connect(action, &QAction::triggered, self,
                [self, col] { Q_EMIT self->ellipsisClicked(col); });
        line->addAction(action, QLineEdit::TrailingPosition);
    }
    editor->setAccessibleName(model->title(index.column()));
    editor->installEventFilter(m_grid); // the grid's key hook sees the editor's keys too
    if (line != editor)
        line->installEventFilter(m_grid);
    m_editor = editor;
    m_column = index.column();
    return editor;
}

void DbGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    if (editor == m_editor) {
        m_editor = nullptr;
        m_column = -1;
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void DbGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // what the user typed stays when the row around it is shown again
    if (isChanged(editor))
        return;
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        combo->setCurrentIndex(combo->findText(text));
        combo->setEditText(text);
    } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        line->setText(text);
    }
    editor->setProperty(initialText, text);
}

void DbGridDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                  const QModelIndex& index) const {
    const auto* grid = static_cast<const DbGridModel*>(model);
    // an editor merely opened and closed changes nothing (an untouched new row stays untouched)
    if (!isChanged(editor) && !grid->hasPendingText(index.column()))
        return;
    if (model->setData(index, editorText(editor)))
        markWritten(editor);
}

QString DbGridDelegate::editorText(const QWidget* editor) {
    if (const auto* combo = qobject_cast<const QComboBox*>(editor))
        return combo->currentText();
    if (const auto* line = qobject_cast<const QLineEdit*>(editor))
        return line->text();
    return {};
}

bool DbGridDelegate::isChanged(const QWidget* editor) {
    if (!editor)
        return false;
    const QVariant initial = editor->property(initialText);
    return initial.isValid() && editorText(editor) != initial.toString();
}

void DbGridDelegate::markWritten(QWidget* editor) {
    editor->setProperty(initialText, editorText(editor));
    if (QLineEdit* line = lineEditOf(editor))
        line->setModified(false);
}

void DbGridDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    QStyledItemDelegate::initStyleOption(option, index);
    if (!m_grid->options().testFlag(DbGrid::AlwaysShowSelection) && !m_grid->hasFocusWithin())
        option->state &= ~QStyle::State_Selected;
    m_grid->styleCell(index.row(), index.column(), *option);
}
