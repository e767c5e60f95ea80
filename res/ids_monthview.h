#pragma once
// The month view and the day summary draw everything themselves and load
// no resources of their own beyond the application icon 115.
