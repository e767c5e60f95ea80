// Frame windows and views. A frame holds one view as its client (the main
// frame holds the month view), sizes it to its client area and routes
// commands view, then frame, then application. Frames delete their object
// after WM_NCDESTROY.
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

protected:
    void OnSize(UINT type, int cx, int cy) override;
    void OnSetFocus(HWND previous) override;
    void OnNcDestroy() override;
    // Puts the view over the client area.
    void RecalcLayout();

private:
    View* m_view = nullptr;
};

}  // namespace fw
