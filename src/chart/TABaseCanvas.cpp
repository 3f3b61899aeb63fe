/*
 * Supplies the run-time class data that lets MFC create canvases dynamically.
 */
#include "TABaseCanvas.h"

IMPLEMENT_DYNCREATE(CTABaseCanvas, CObject)
