#pragma once

#include <string>
#include <vector>

// The words of a PDF file where its pages show them, as poppler's pdftotext
// reads them (coordinates in points from the page's top left corner). The
// tool comes with poppler-utils, which tools/install-deps.sh installs.
struct pdfWord {
    int page = 0; // from 0
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::string text;
};

struct pdfPage {
    double width = 0;
    double height = 0;
};

struct pdfText {
    bool read = false; // false: the tool is missing or the file is no PDF
    std::vector<pdfPage> pages;
    std::vector<pdfWord> words;

    // The words with exactly this text, in reading order.
    std::vector<pdfWord> find(const std::string& text) const;
};

pdfText readPdfText(const std::string& pdfPath);
