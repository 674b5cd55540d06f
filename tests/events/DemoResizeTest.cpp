// Resizing the window: the panel stays across the top at its height and the log fills the rest,
// while the sample controls on the panel keep their stored places and sizes.

#include <QTest>

#include <algorithm>
#include <map>
#include <string>

#include "DemoFixture.h"

namespace {

QRect StoredBounds(const TControl* control)
{
    return {control->Left(), control->Top(), control->Width(), control->Height()};
}

// Sizes a person might drag the window to, down to one whose inside is shorter than the panel.
const QSize Sizes[] = {{640, 480}, {790, 300}, {300, 200}, {200, 120}, {700, 560}};

TEST_F(DemoWindow, ResizingChangesOnlyThePanelsWidthAndTheLogsSize)
{
    std::map<std::string, QRect> stored;
    for (const SampleControl& sample : SampleControls()) stored[sample.Name] = StoredBounds(Control(sample.Name));
    QWidget* window = Form1->Widget();
    window->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !(window->windowState() & Qt::WindowMaximized); }));

    for (const QSize& size : Sizes) {
        SCOPED_TRACE(std::to_string(size.width()) + "x" + std::to_string(size.height()));
        window->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; })) << "the window kept its size";
        const QSize client = Form1->ClientWidget()->size();
        ASSERT_EQ(client.width(), size.width());

        const QRect panel(0, 0, client.width(), 177);
        EXPECT_EQ(StoredBounds(Form1->Panel1), panel);
        EXPECT_EQ(Form1->Panel1->Widget()->geometry(), panel);
        const QRect log(0, 177, client.width(), std::max(0, client.height() - 177));
        EXPECT_EQ(StoredBounds(Form1->Memo1), log);
        EXPECT_EQ(Form1->Memo1->Widget()->geometry(), log);

        for (const SampleControl& sample : SampleControls()) {
            EXPECT_EQ(StoredBounds(Control(sample.Name)), stored[sample.Name]) << sample.Name;
            EXPECT_EQ(Control(sample.Name)->Widget()->geometry(), stored[sample.Name]) << sample.Name;
        }
        EXPECT_EQ(Log(), Lines{});
    }
}

}  // namespace
