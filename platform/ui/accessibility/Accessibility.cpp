#include "platform/ui/accessibility/Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>

#include <optional>
#include <unordered_map>

#include "platform/ui/WinControl.h"
#include "platform/ui/accessibility/GroupRelations.h"

namespace {

// The roles of the widgets given one, while they live: the factory is asked for every object whose
// accessible text changes (each button's caption as a window is built), and a role kept here is
// found without reading a property by name, which first searches the class's own properties.
std::unordered_map<const QObject*, QAccessible::Role>& Roles()
{
    static std::unordered_map<const QObject*, QAccessible::Role> roles;
    return roles;
}

std::optional<QAccessible::Role> RoleOf(const QObject* object)
{
    const auto found = Roles().find(object);
    if (found == Roles().end()) return std::nullopt;
    return found->second;
}

// Builds the interface of a widget that was given a role: the toolkit's generic one, in that role.
QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object)
{
    const std::optional<QAccessible::Role> role = object ? RoleOf(object) : std::nullopt;
    if (!role) return nullptr;
    return new QAccessibleWidget(static_cast<QWidget*>(object), *role);
}

void InstallFactory()
{
    static const bool installed = [] {
        QAccessible::installFactory(InterfaceWithRole);
        return true;
    }();
    (void)installed;
}

bool IsGrouping(const QWidget* widget) { return RoleOf(widget) == QAccessible::Grouping; }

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
    // Without a hint the description is empty, whether the hint shows or not.
    if (control->Hint().IsEmpty() && widget->accessibleDescription().isEmpty()) return;
    const QString description = control->ShowHint() ? ToQString(control->Hint()) : QString();
    if (widget->accessibleDescription() != description) widget->setAccessibleDescription(description);
}

}  // namespace

namespace Accessibility {

void SetRole(QWidget* widget, QAccessible::Role role)
{
    InstallFactory();
    GroupRelations::Install();
    if (Roles().insert_or_assign(widget, role).second)
        QObject::connect(widget, &QObject::destroyed, [widget] { Roles().erase(widget); });
}

void Describe(TControl* control)
{
    QWidget* widget = control->Widget();
    if (!widget) return;
    // A window is named by its title and a button by its text, both kept up to date by the toolkit.
    if (!widget->isWindow() && !qobject_cast<QAbstractButton*>(widget))
        if (const QString name = AccessibleName(control); widget->accessibleName() != name)
            widget->setAccessibleName(name);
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
