/*
 * Unregisters a destroyed requester from the host and provides text measuring and page fitting for
 * printing.
 */
#include "planner/PrintRequester.h"

#include "planner/PlannerHost.h"

namespace planner {

PrintRequester::~PrintRequester() { ThePlannerHost().ForgetPrintRequester(*this); }

TextWidth MeasuredOn(HDC dc)
{
    // The function keeps the dc handle and measures with the font and mapping dc has at each call.
    return [dc](std::string_view text) {
        SIZE size{};
        GetTextExtentPoint32A(dc, text.data(), static_cast<int>(text.size()), &size);
        return static_cast<int>(size.cx);
    };
}

FitPageToPaper::FitPageToPaper(HDC printer, int width, int height) : m_printer(printer), m_saved(SaveDC(printer))
{
    const int paperWidth = GetDeviceCaps(printer, HORZRES);
    const int paperHeight = GetDeviceCaps(printer, VERTRES);
    // Only an oversized page is scaled. Isotropic mapping uses the smaller ratio for both axes, so
    // a 6000 by 6000 page on 4800 by 6600 paper shrinks by 0.8.
    if (paperWidth > 0 && paperHeight > 0 && width > 0 && height > 0 && (width > paperWidth || height > paperHeight)) {
        SetMapMode(printer, MM_ISOTROPIC);
        SetWindowExtEx(printer, width, height, nullptr);
        SetViewportExtEx(printer, paperWidth, paperHeight, nullptr);
    }
}

FitPageToPaper::~FitPageToPaper() { RestoreDC(m_printer, m_saved); }

}  // namespace planner
