// The in-place editor of one day planner slot or of one to-do row: a
// single-line edit control laid over the slot. In planner mode closing it
// commits its text to the store; in to-do mode the to-do list keeps the text.
#pragma once

#include <windows.h>

#include "fw/win/Window.h"

#include "store/An_Appointment.h"

class AppointBook2;
class ToDo;

class EditBox : public fw::Window {
public:
    // Exactly one of planner and toDo is given: that is the editor's mode.
    explicit EditBox(AppointBook2* planner, ToDo* toDo = nullptr);
    ~EditBox() override;

    // Creates the edit window as a child control (not yet visible).
    bool CreateEditor(HWND parent, int controlId, DWORD style);

    // Ends the editor: in planner mode commits first, then the object and
    // its window go. Safe while the editor handles one of its own messages
    // (the framework then returns from that message without touching it).
    void Close();
    bool IsClosing() const { return m_closing; }

    // The entry shown in the slot, looked up by slot each time (never kept:
    // a modal loop or a removal may have destroyed it).
    store::An_Appointment* Entry() const;

    AppointBook2* m_planner = nullptr;
    ToDo* m_toDo = nullptr;
    bool m_untouched = true;

protected:
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void OnKeyDown(UINT vk, UINT repeat, UINT flags) override;
    void OnChar(UINT ch, UINT repeat, UINT flags) override;
    void OnMouseWheel(UINT flags, short delta, POINT pt) override;
    void OnPaint() override;

private:
    bool PlannerMode() const { return m_planner != nullptr; }
    void PasteAsOneLine();
    void PaintUntouched();

    void CommitOnce();

    bool m_committed = false;
    bool m_closing = false;
};
