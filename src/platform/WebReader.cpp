#include "WebReader.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

#include <emscripten/bind.h>
#include <emscripten/val.h>

namespace {

// An option button's dynamic properties: the name of the group it is read in
// ("直線の色", "太字"), and of what it chooses with the others of that
// choice (the thick and the thin pens choose one pen). On a label, the group
// that the label names.
constexpr char groupProperty[] = "accessibleGroup";
constexpr char choiceProperty[] = "accessibleChoice";

QString groupOf(const QObject *object)
{
    return object->property(groupProperty).toString();
}

QString choiceOf(const QObject *object)
{
    return object->property(choiceProperty).toString();
}

// The page's role for a part, or none for a part that the page leaves out.
QString pageRole(QAccessibleInterface *part)
{
    switch (part->role()) {
    case QAccessible::Button:
        return part->state().checkable ? QStringLiteral("checkbox") : QStringLiteral("button");
    case QAccessible::CheckBox:
        return QStringLiteral("checkbox");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    // A drawing surface, read by its name and description.
    case QAccessible::Client:
    case QAccessible::Graphic:
    case QAccessible::Canvas:
        return part->text(QAccessible::Name).isEmpty() ? QString() : QStringLiteral("img");
    default:
        return {};
    }
}

class Reader : public QObject
{
public:
    explicit Reader(QWidget &window) : window_(window)
    {
        timer_.setSingleShot(true);
        // Long enough to take a new layout's moves and resizes in one go.
        timer_.setInterval(50);
        connect(&timer_, &QTimer::timeout, this, &Reader::tell);
        for (auto *button : window.findChildren<QAbstractButton *>()) {
            const QString choice = choiceOf(button);
            if (choice.isEmpty())
                continue;
            if (button->isChecked())
                chosen_[choice] = button;
            // Read as checked: the choice in force, what the board writes or
            // draws with, even while the window's one mark of all its option
            // buttons shows in another choice.
            connect(button, &QAbstractButton::toggled, this, [this, button, choice](bool on) {
                if (on)
                    chosen_[choice] = button;
            });
        }
        QCoreApplication::instance()->installEventFilter(this);
        tell();
    }

    // Qt's own page backend hears nothing from now on; every change is ours.
    void changed()
    {
        if (!timer_.isActive())
            timer_.start();
    }

    void press(int index)
    {
        if (index < 0 || index >= told_.size())
            return;
        if (auto *button = qobject_cast<QAbstractButton *>(told_[index].data()))
            button->click();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        // The description follows a drag once it ends, not at every move.
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            held_ = true;
            break;
        case QEvent::MouseButtonRelease:
        case QEvent::TouchEnd:
        case QEvent::TouchCancel:
        case QEvent::TabletRelease:
            held_ = false;
            changed();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::EnabledChange:
            if (watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == &window_)
                changed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    // The window's parts in the order Tab visits them, from the drawing on.
    QList<QWidget *> inTabOrder() const
    {
        QList<QWidget *> parts;
        QWidget *part = window_.nextInFocusChain();
        while (part != &window_ && !parts.contains(part)) {
            parts.append(part);
            part = part->nextInFocusChain();
        }
        return parts;
    }

    QJsonObject node(QWidget *widget, QAccessibleInterface *part, const QString &role) const
    {
        const QRect box(widget->mapToGlobal(QPoint(0, 0)), widget->size());
        QJsonObject node{{"name", part->text(QAccessible::Name)},
                         {"role", role},
                         {"disabled", !widget->isEnabled()},
                         {"box", QJsonArray{box.x(), box.y(), box.width(), box.height()}}};
        if (role == QLatin1String("radio")) {
            node.insert("group", groupOf(widget));
            node.insert("checked", chosen_.value(choiceOf(widget)) == widget);
        } else if (role == QLatin1String("checkbox")) {
            node.insert("checked", bool(part->state().checked));
        } else if (role == QLatin1String("img")) {
            node.insert("description", part->text(QAccessible::Description));
        }
        return node;
    }

    void tell()
    {
        if (held_)
            return;
        QList<QJsonObject> nodes;
        QList<QPointer<QWidget>> told;
        qsizetype drawing = -1;
        for (QWidget *widget : inTabOrder()) {
            if (!widget->isVisible() || (widget->property(groupProperty).isValid() &&
                                         !qobject_cast<QAbstractButton *>(widget)))
                continue; // a label that names its group is read as the group's name
            QAccessibleInterface *part = QAccessible::queryAccessibleInterface(widget);
            const QString role = part ? pageRole(part) : QString();
            if (role.isEmpty() || part->state().invisible)
                continue;
            if (role == QLatin1String("img") && drawing < 0)
                drawing = nodes.size();
            nodes.append(node(widget, part, role));
            told.append(widget);
        }
        // Read from the drawing on, which holds the focus as the board opens.
        if (drawing > 0) {
            std::rotate(nodes.begin(), nodes.begin() + drawing, nodes.end());
            std::rotate(told.begin(), told.begin() + drawing, told.end());
        }
        told_ = told;
        const emscripten::val reader = emscripten::val::global("heikousenReader");
        if (reader.isUndefined())
            return;
        QJsonArray array;
        for (const QJsonObject &read : nodes)
            array.append(read);
        const QByteArray json = QJsonDocument(array).toJson(QJsonDocument::Compact);
        reader.call<void>("show", std::string(json.constData(), std::size_t(json.size())));
    }

    QWidget &window_;
    QTimer timer_;
    bool held_ = false;
    QHash<QString, QPointer<QAbstractButton>> chosen_;
    QList<QPointer<QWidget>> told_; // the parts as last told, by their place
};

QPointer<Reader> reader;

void pressOnThePage(int index)
{
    if (reader)
        reader->press(index);
}

} // namespace

EMSCRIPTEN_BINDINGS(board_reader)
{
    emscripten::function("heikousenReaderPress", &pressOnThePage);
}

namespace WebReader {

void follow(QWidget &window)
{
    reader = new Reader(window);
    reader->setParent(&window);
    QAccessible::installUpdateHandler([](QAccessibleEvent *) {
        if (reader)
            reader->changed();
    });
}

} // namespace WebReader
