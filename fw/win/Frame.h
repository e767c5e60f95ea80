// Frame windows and views. A frame holds one view as its client (the main
// frame holds the month view), sizes it to its client area and routes
// commands view, then frame, then application. Frames delete their object
// after WM_NCDESTROY. A frame gives the focus back, when it is activated
// again, to the child that had it when the frame was deactivated (a message
// box or another window in between), so typing goes on where it was.
#pragma once

#include "fw/win/Window.h"

namespace fw {

class FrameWindow;

class View : public Window {
public:
    static const RuntimeClass& ClassInfo();
    const RuntimeClass& GetRuntimeClass() const override;

    // The frame whose view this is, or null.
    FrameWindow* Frame() const { return m_frame; }

    // A view's commands take its frame's route, which starts at the view.
    bool RouteCommand(UINT id, CommandUpdate* update) override;

private:
    friend class FrameWindow;
    FrameWindow* m_frame = nullptr;
};

class FrameWindow : public Window {
public:
    FrameWindow();  // AutoDelete
    ~FrameWindow() override;

    static const RuntimeClass& ClassInfo();
    const RuntimeClass& GetRuntimeClass() const override;

    // The view fills the client area; the frame does not own it.
    void SetView(View* view);
    View* GetView() const { return m_view; }

    bool RouteCommand(UINT id, CommandUpdate* update) override;
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnActivate(UINT state, HWND other, bool minimized) override;
    void OnSetFocus(HWND previous) override;
    void OnNcDestroy() override;
    // Puts the view over the client area.
    void RecalcLayout();
    // Notes the child that has the focus, to be given it back at the next
    // WM_SETFOCUS; the frame's deactivation calls it (a frame that handles
    // WM_ACTIVATE itself calls it at WA_INACTIVE).
    void NoteFocusedChild();

private:
    View* m_view = nullptr;
    // The child that had the focus when the frame was last deactivated;
    // given back once, at the next focus the frame receives.
    HWND m_focusToRestore = nullptr;
};

}  // namespace fw
