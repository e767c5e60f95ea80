#include "planner/PrintRequester.h"

#include "planner/PlannerHost.h"

namespace planner {

PrintRequester::~PrintRequester() { ThePlannerHost().ForgetPrintRequester(*this); }

FitPageToPaper::FitPageToPaper(HDC printer, int width, int height) : m_printer(printer), m_saved(SaveDC(printer))
{
    const int paperWidth = GetDeviceCaps(printer, HORZRES);
    const int paperHeight = GetDeviceCaps(printer, VERTRES);
    if (paperWidth > 0 && paperHeight > 0 && width > 0 && height > 0 && (width > paperWidth || height > paperHeight)) {
        SetMapMode(printer, MM_ISOTROPIC);
        SetWindowExtEx(printer, width, height, nullptr);
        SetViewportExtEx(printer, paperWidth, paperHeight, nullptr);
    }
}

FitPageToPaper::~FitPageToPaper() { RestoreDC(m_printer, m_saved); }

}  // namespace planner
