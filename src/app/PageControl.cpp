#include "app/PageControl.h"

#include <QKeyEvent>
#include <QShortcut>
#include <QTabBar>

namespace {

// A tab bar whose mouse and keys go through the page control's question.
class PageTabBar : public QTabBar {
public:
    explicit PageTabBar(PageControl* pages)
        : QTabBar(pages)
        , m_pages(pages) {}

protected:
    void mousePressEvent(QMouseEvent* event) override {
        const int index = tabAt(event->position().toPoint());
        if (event->button() == Qt::LeftButton && index >= 0 && index != currentIndex()) {
            event->accept();
            m_pages->requestPage(index);
            return;
        }
        QTabBar::mousePressEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const int index = targetOf(event);
        if (index < 0) {
            QTabBar::keyPressEvent(event);
            return;
        }
        event->accept();
        if (index != currentIndex())
            m_pages->requestPage(index);
    }
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }

private:
    // The tab an arrow key goes to (no wrapping), or -1 for other keys.
    int targetOf(const QKeyEvent* event) const {
        if (event->modifiers() & ~Qt::KeypadModifier)
            return -1;
        switch (event->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
            return std::max(currentIndex() - 1, 0);
        case Qt::Key_Right:
        case Qt::Key_Down:
            return std::min(currentIndex() + 1, count() - 1);
        default:
            return -1;
        }
    }

    PageControl* m_pages;
};

} // namespace

PageControl::PageControl(QWidget* parent)
    : QTabWidget(parent) {
    setTabBar(new PageTabBar(this));
    struct Step {
        QKeyCombination keys;
        int step;
    };
    const Step steps[] = {
        {Qt::CTRL | Qt::Key_Tab, 1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab, -1},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, -1},
        {Qt::CTRL | Qt::Key_PageDown, 1},
        {Qt::CTRL | Qt::Key_PageUp, -1},
    };
    for (const Step& s : steps) {
        auto* shortcut = new QShortcut(QKeySequence(s.keys), this);
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int step = s.step;
        connect(shortcut, &QShortcut::activated, this, [this, step] {
            if (count() > 0)
                requestPage((currentIndex() + step + count()) % count());
        });
    }
}

void PageControl::requestPage(int index) {
    if (index == currentIndex() || index < 0 || index >= count())
        return;
    if (changing && !changing(index))
        return;
    setCurrentIndex(index);
}
