#include "platform/ui/accessibility/Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>

#include <unordered_set>

#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/GroupRelations.h"

namespace {

constexpr const char* RoleProperty = "accessibleRole";

// The widgets given a role, while they live: the factory is asked for every object whose
// accessible text changes (each button's caption as a window is built), and reading a property by
// name first searches the class's own properties.
std::unordered_set<const QObject*>& WithRole()
{
    static std::unordered_set<const QObject*> widgets;
    return widgets;
}

// Builds the interface of a widget that was given a role: the toolkit's generic one, in that role.
QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object)
{
    if (!object || !WithRole().contains(object)) return nullptr;
    const QVariant role = object->property(RoleProperty);
    if (!role.isValid()) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
}

void InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(InterfaceWithRole);
        return true;
    }();
    (void)installed;
}

bool IsGrouping(const QWidget* widget) { return widget->property(RoleProperty).toInt() == QAccessible::Grouping; }

// A grouping is named by its caption alone, as a person sees it; another control without a
// caption by what the window says it is, or else by its component name, so that it can be told
// from its neighbours.
QString AccessibleName(TControl* control)
{
    const AnsiString& caption = control->Caption();
    if (!caption.IsEmpty()) return ToQString(caption).remove('&');
    if (IsGrouping(control->Widget())) return QString();
    return ToQString(control->AccessibleName().IsEmpty() ? control->Name() : control->AccessibleName());
}

// Only a change reaches assistive technology, as an event of its own.
void DescribeHint(TControl* control)
{
    QWidget* widget = control->Widget();
    if (!widget) return;
    const QString description = control->ShowHint() ? ToQString(control->Hint()) : QString();
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

}  // namespace

namespace Accessibility {

void SetRole(QWidget* widget, QAccessible::Role role)
{
    InstallFactory();
    GroupRelations::Install();
    widget->setProperty(RoleProperty, int(role));
    if (WithRole().insert(widget).second)
        QObject::connect(widget, &QObject::destroyed, [widget] { WithRole().erase(widget); });
}

void Describe(TControl* control)
{
    QWidget* widget = control->Widget();
    if (!widget) return;
    // A window is named by its title and a button by its text, both kept up to date by the toolkit.
    if (!widget->isWindow() && !qobject_cast<QAbstractButton*>(widget))
        widget->setAccessibleName(AccessibleName(control));
    DescribeHint(control);
}

void DescribeHints(TControl* control)
{
    DescribeHint(control);
    if (auto* container = dynamic_cast<TWinControl*>(control))
        for (int i = 0; i < container->ControlCount(); ++i)
            if (container->Controls(i)->ParentShowHint()) DescribeHints(container->Controls(i));
}

}  // namespace Accessibility
