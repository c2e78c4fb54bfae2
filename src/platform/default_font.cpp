// The built-in font (DejaVu Sans), linked into the library so that text can be
// measured and drawn before any font file is loaded.
#ifndef PLAT_DEFAULT_FONT_FILE
#error "PLAT_DEFAULT_FONT_FILE must name the TrueType file to embed"
#endif

__asm__(".pushsection .rodata\n"
        ".balign 16\n"
        ".global plat_default_font_begin\n"
        ".type plat_default_font_begin, @object\n"
        "plat_default_font_begin:\n"
        ".incbin \"" PLAT_DEFAULT_FONT_FILE "\"\n"
        ".global plat_default_font_end\n"
        "plat_default_font_end:\n"
        ".popsection\n");
