// What a radio button tells assistive technology of its relations: the toolkit's own, turned the
// way round that AT-SPI reads them, and its group, the radio buttons of its parent, last first.
// The programs' real answers over the bus are read in tests/accessibility.

#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>

#include <gtest/gtest.h>

#include "platform/ui/accessibility/GroupRelations.h"

namespace {

// AT-SPI's numbers for the relations, as its clients read them.
constexpr uint LabelledBy = 2, ControllerFor = 3, MemberOf = 5;

const QString Service = QStringLiteral(":1.42");

// The widget that a relation's target names, found again through the accessible at its path.
QObject* ObjectAt(const GroupRelations::Target& target)
{
    EXPECT_EQ(target.service, Service);
    const QString path = target.path.path();
    EXPECT_TRUE(path.startsWith("/org/a11y/atspi/accessible/")) << path.toStdString();
    QAccessibleInterface* accessible = QAccessible::accessibleInterface(path.section('/', -1).toUInt());
    return accessible ? accessible->object() : nullptr;
}

using Seen = std::vector<std::pair<uint, std::vector<QObject*>>>;

Seen RelationsOf(QWidget* widget)
{
    const auto relations = GroupRelations::RadioButtonRelations(QAccessible::queryAccessibleInterface(widget), Service);
    if (!relations) return {{0, {}}};  // not answered: the bridge's own answer stands
    Seen seen;
    for (const GroupRelations::Relation& relation : *relations) {
        seen.push_back({relation.type, {}});
        for (const GroupRelations::Target& target : relation.targets) seen.back().second.push_back(ObjectAt(target));
    }
    return seen;
}

// Three radio buttons among other controls, the second labelled and controlling a check box, and
// a box of two radio buttons of its own.
struct RadioGroup : ::testing::Test {
    QWidget window;
    QRadioButton* first = new QRadioButton("First", &window);
    QLabel* label = new QLabel("&Second", &window);
    QRadioButton* second = new QRadioButton(&window);
    QCheckBox* check = new QCheckBox("Check", &window);
    QRadioButton* third = new QRadioButton("Third", &window);
    QWidget* box = new QWidget(&window);
    QRadioButton* inner1 = new QRadioButton("Inner 1", box);
    QRadioButton* inner2 = new QRadioButton("Inner 2", box);

    RadioGroup()
    {
        label->setBuddy(second);
        QObject::connect(second, &QAbstractButton::toggled, check, &QWidget::setVisible);
    }
};

TEST_F(RadioGroup, ARadioButtonIsAMemberOfTheRadioButtonsOfItsParentLastFirst)
{
    const std::vector<QObject*> group{third, second, first};
    EXPECT_EQ(RelationsOf(first), (Seen{{MemberOf, group}}));
    EXPECT_EQ(RelationsOf(third), (Seen{{MemberOf, group}}));
    EXPECT_EQ(RelationsOf(inner1), (Seen{{MemberOf, {inner2, inner1}}}));
}

// The toolkit's relations stay, each turned round: its label labels it, it controls the check box.
TEST_F(RadioGroup, ARadioButtonKeepsTheToolkitsRelationsBeforeItsGroup)
{
    EXPECT_EQ(RelationsOf(second),
              (Seen{{LabelledBy, {label}}, {ControllerFor, {check}}, {MemberOf, {third, second, first}}}));
}

TEST_F(RadioGroup, AnythingButARadioButtonOfAParentIsLeftToTheBridge)
{
    QRadioButton alone("Alone");
    const Seen untouched{{0, {}}};
    for (QWidget* widget : std::initializer_list<QWidget*>{label, check, box, &window, &alone})
        EXPECT_EQ(RelationsOf(widget), untouched) << widget->metaObject()->className();
    EXPECT_FALSE(GroupRelations::RadioButtonRelations(nullptr, Service));
}

}  // namespace
