/*
 * Checks how a confirm dialog and its white backdrop drive their animators when shown, hidden or
 * enabled. The dialog finds the backdrop's animator through the object name, while the backdrop
 * publishes it in a class-level reference, so both objects must exist and have had a frame before
 * a test begins.
 */
#include <gtest/gtest.h>

#include "coloring/ConfirmDialog.h"
#include "coloring/WhiteArea.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Animator.h"
#include "support/TestWorld.h"

namespace {

using engine::Animator;

// A dialog and its white backdrop, each with an animator, as the coloring screen has them.
class ConfirmDialogTest : public testing_support::TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        engine::GameObject& white = world().CreateUIObject("whiteArea");
        // The animator is added before the component that needs it, so it is already there to be
        // found.
        backdrop = &white.AddComponent<Animator>();
        area = &white.AddComponent<Tintery::WhiteArea>();
        engine::GameObject& panel = world().CreateUIObject("Dialog");
        animator = &panel.AddComponent<Animator>();
        dialog = &panel.AddComponent<Tintery::ConfirmDialog>();
        Step();
    }
    // The world owns these objects; the pointers are good only until it destroys them.
    Animator* backdrop = nullptr;
    Animator* animator = nullptr;
    Tintery::WhiteArea* area = nullptr;
    Tintery::ConfirmDialog* dialog = nullptr;
};

TEST_F(ConfirmDialogTest, ShowAndHideDriveTheDialogAndItsBackdrop) {
    EXPECT_EQ(dialog->animator.get(), animator);
    EXPECT_EQ(dialog->whiteAreaAnimator.get(), backdrop);  // found by its object's name

    // Raised by hand so that Hide below has a flag to clear; Show is judged by the trigger of the
    // same name.
    backdrop->SetBool("Running", true);
    dialog->Show();
    EXPECT_TRUE(dialog->visible);
    EXPECT_TRUE(backdrop->GetTrigger("Running"));
    EXPECT_TRUE(animator->GetTrigger("On"));
    EXPECT_FALSE(animator->GetBool("Off"));

    animator->SetBool("On", true);
    dialog->Hide();
    EXPECT_FALSE(dialog->visible);
    EXPECT_FALSE(backdrop->GetBool("Running"));
    EXPECT_FALSE(animator->GetBool("On"));
    EXPECT_TRUE(animator->GetTrigger("Off"));
}

TEST_F(ConfirmDialogTest, TheBackdropHidesWheneverItIsEnabledAndNeedsAnAnimator) {
    EXPECT_EQ(Tintery::WhiteArea::WhiteAreaAnimator.get(), backdrop);
    area->Show();
    EXPECT_TRUE(backdrop->GetTrigger("Running"));
    backdrop->SetBool("Running", true);
    // Switching the object off and on enables the backdrop again, which must clear the flag raised
    // above.
    area->gameObject().SetActive(false);
    area->gameObject().SetActive(true);
    EXPECT_FALSE(backdrop->GetBool("Running"));

    // Destroying the backdrop also empties the class-level reference, so the lone object below
    // really has no animator to use.
    world().DestroyImmediate(&area->gameObject());
    EXPECT_EQ(Tintery::WhiteArea::WhiteAreaAnimator.get(), nullptr);
    Tintery::WhiteArea lone;  // no animator: both do nothing
    lone.Show();
    lone.Hide();
}

}  // namespace
