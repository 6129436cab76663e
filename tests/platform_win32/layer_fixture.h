// A started test application for each test, and the automation that acts
// on its modal windows.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/win32/modal_automation.h"
#include "platform/win32/win32_access.h"
#include "test_application.h"

// Each test gets a freshly started TestApplication, and a test stops at once if InitInstance fails
// or leaves no main window.
class Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    app_ = std::make_unique<TestApplication>();
    ASSERT_TRUE(app_->InitInstance());
    ASSERT_NE(app_->m_pMainWnd, nullptr);
  }
  void TearDown() override {
    // The guard matters because a test that ends the message loop leaves m_pMainWnd null. The
    // window is destroyed before the application object is released.
    if (app_->m_pMainWnd) app_->m_pMainWnd->DestroyWindow();
    app_.reset();
    // This check runs last, so an action registered with WhenWindow for a window that never
    // appeared fails the test here.
    EXPECT_TRUE(automation_.Done()) << "a scheduled action never ran";
  }

  // The cast relies on TestApplication::InitInstance making the main window a TestFrame.
  TestFrame& frame() { return static_cast<TestFrame&>(*app_->m_pMainWnd); }
  HWND frameHandle() { return HandleOf(frame()); }
  ModalAutomation& automation() { return automation_; }

  std::unique_ptr<TestApplication> app_;

 private:
  ModalAutomation automation_;
};
