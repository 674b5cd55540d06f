#include "platform/ui/Accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QVariant>

#include "platform/ui/Control.h"

namespace {

constexpr const char* RoleProperty = "accessibleRole";

// Builds the interface of a widget that was given a role: the toolkit's generic one, in that role.
QAccessibleInterface* InterfaceWithRole(const QString&, QObject* object)
{
    if (!object || !object->isWidgetType()) return nullptr;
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

}  // namespace

namespace Accessibility {

void SetRole(QWidget* widget, QAccessible::Role role)
{
    InstallFactory();
    widget->setProperty(RoleProperty, int(role));
}

void Describe(TControl* control)
{
    QWidget* widget = control->Widget();
    if (!widget) return;
    // A window is named by its title and a button by its text, both kept up to date by the toolkit.
    if (!widget->isWindow() && !qobject_cast<QAbstractButton*>(widget)) {
        const AnsiString& caption = control->Caption();
        widget->setAccessibleName(ToQString(caption.IsEmpty() ? control->Name() : caption).remove('&'));
    }
    widget->setAccessibleDescription(ToQString(control->Hint()));
}

}  // namespace Accessibility
