/* Writes a Paradox table with pxlib, an independent writer, for the reader tests.
   Usage: px_writer OUT.DB ROWS.TSV
   Each line of ROWS.TSV: sifra TAB naziv TAB code TAB price TAB year-month-day
   (texts already in code page 1250; price 0 and date 0-0-0 are blanks). */
#include <paradox.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

int main(int argc, char** argv)
{
    if (argc != 3) return 2;
    FILE* in = fopen(argv[2], "rb");
    if (!in) return 3;
    pxdoc_t* doc = PX_new();
    /* pxlib owns the field table and names and frees them itself. */
    static const char* names[6] = {"Sifra", "Naziv", "Code", "Cijena1", "Datum", "Kolicina"};
    static const char types[6] = {pxfAlpha, pxfAlpha, pxfLong, pxfNumber, pxfDate, pxfShort};
    static const int sizes[6] = {40, 60, 4, 8, 4, 2};
    pxfield_t* fields = (pxfield_t*)malloc(6 * sizeof(pxfield_t));
    for (int i = 0; i < 6; ++i) {
        fields[i].px_fname = strdup(names[i]);
        fields[i].px_ftype = types[i];
        fields[i].px_flen = sizes[i];
        fields[i].px_fdc = 0;
    }
    if (!doc || PX_create_file(doc, fields, 6, argv[1], pxfFileTypNonIndexDB) < 0) return 4;
    PX_set_parameter(doc, "codepage", "1250");
    char line[512];
    char rec[118];
    while (fgets(line, sizeof line, in)) {
        char* sifra = strtok(line, "\t");
        char* naziv = strtok(NULL, "\t");
        char* code = strtok(NULL, "\t");
        char* price = strtok(NULL, "\t");
        char* date = strtok(NULL, "\t\n");
        int y = 0, m = 0, d = 0;
        if (!sifra || !naziv || !code || !price || !date) return 5;
        memset(rec, 0, sizeof rec);
        PX_put_data_alpha(doc, rec, 40, sifra);
        PX_put_data_alpha(doc, rec + 40, 60, naziv);
        PX_put_data_long(doc, rec + 100, 4, atoi(code));
        if (atof(price) != 0) PX_put_data_double(doc, rec + 104, 8, atof(price));
        if (sscanf(date, "%d-%d-%d", &y, &m, &d) == 3 && y != 0)
            PX_put_data_long(doc, rec + 112, 4, (int)(PX_GregorianToSdn(y, m, d) - 1721425));
        PX_put_data_short(doc, rec + 116, 2, (short)-atoi(code));
        if (PX_put_record(doc, rec) < 0) return 6;
    }
    fclose(in);
    PX_close(doc);
    PX_delete(doc);
    return 0;
}
