#pragma once
// The PDF writer: everything a program needs to write PDF 1.3 documents.

#include "pdf/Font.h"
#include "pdf/PdfArith.h"
#include "pdf/PdfBox.h"
#include "pdf/PdfCanvas.h"
#include "pdf/PdfError.h"
#include "pdf/PdfFont.h"
#include "pdf/PdfFormat.h"
#include "pdf/PdfPaper.h"
#include "pdf/PdfRtl.h"
#include "pdf/ProcessMessages.h"
