#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into fuzz/corpus/<target>/.

Each seed is small and named after what it exercises: every kind of line and section of the
game's files, the line-end conventions, the end-of-file mark (26), the number spellings, and for
pictures and tunes one small file per encoding the libraries read. Run it again after changing it
and commit what it writes; the seeds are reproducible byte for byte. The OGG and FLAC tunes are
encoded with oggenc and flac (Debian's vorbis-tools and flac) from a tone made here, and left as
they are when those tools are missing.

    fuzz/make_seeds.py
"""

import math
import os
import shutil
import struct
import subprocess
import tempfile
import wave
import zlib

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")
CRLF = b"\r\n"


def write(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def lines_bytes(lines, end=CRLF):
    """Every line ends with `end`, the last one too."""
    return b"".join(line + end for line in lines)


def text(lines, end=CRLF):
    """Game text is Windows-1252."""
    return lines_bytes((line.encode("cp1252") for line in lines), end)


# A map's persons and a saved game list the eight poses in one order, a character file in another.
POSES = ("tras", "dir", "esq", "frente", "tras2", "dir2", "esq2", "frente2")
CHARACTER_POSES = ("tras", "frente", "dir", "esq", "tras2", "frente2", "dir2", "esq2")


def pictures(prefix, poses=POSES):
    return [f"{prefix}{pose}.bmp" for pose in poses]


# ---------------------------------------------------------------------------------------------
# Maps: background, music, 24 grid rows, four exits and the portal, five persons, the item.

def grid(rows=24, cols=32):
    lines = []
    for r in range(rows):
        row = ""
        for c in range(cols):
            if r == 0 or r == rows - 1 or c == 0 or c == cols - 1:
                row += "N"  # walls all round
            elif (r, c) == (5, 9):
                row += "P"  # a portal cell
            else:
                row += "A"
        lines.append(row)
    return lines


def person(forca="10", x="50", y="50", fala="Olá, recruta!", anda="F", ativo="V", nome="Soldado"):
    frames = pictures(f"c:\\velmora\\{nome.lower()}_")
    return [forca, x, y, fala] + frames + [anda, ativo, nome]


def item(nome="Cantil", ondeusar="", ondeir="", imagem="c:\\velmora\\cantil.bmp", presente="V",
         x="120", y="80"):
    return [nome, ondeusar, ondeir, imagem, presente, x, y]


def map_lines(persons=None, the_item=None, exits=("tut2", "NENHUM", "NENHUM", "tut3", "tut4")):
    persons = persons or [
        person(),                                              # standing, active
        person(forca="-5", x="100", y="30", anda="V", nome="Batedora"),  # wanders
        person(forca="0", x="0", y="0", ativo="F", nome="Ausente"),      # inactive
        person(forca="300", x="290", y="210", anda="V", nome="Sentinela"),  # in the far corner
        person(forca="1", x="10", y="10", anda="V", nome="Canto"),    # next to the walls
    ]
    lines = ["c:\\velmora\\fundo.bmp", "c:\\velmora\\marcha.wav"] + grid() + list(exits)
    for p in persons:
        lines += p
    return lines + (the_item or item())


def make_maps():
    t = "mapa"
    write(t, "vazio.rpg", b"")
    write(t, "so_fundo_e_musica.rpg", text(map_lines()[:2]))
    write(t, "termina_na_grade.rpg", text(map_lines()[:10]))
    short_rows = map_lines()
    short_rows[2:26] = ["NNNN", "", "AP"] + grid()[3:]
    write(t, "linhas_da_grade_curtas.rpg", text(short_rows))
    write(t, "termina_numa_pessoa.rpg", text(map_lines()[:31 + 15 + 5]))
    write(t, "completo_crlf.rpg", text(map_lines()))
    write(t, "completo_so_cr.rpg", text(map_lines(), b"\r"))
    # A bare LF belongs to the line: the whole file is one long first line.
    write(t, "completo_so_lf.rpg", text(map_lines(), b"\n"))
    write(t, "sem_fim_de_linha_no_fim.rpg", text(map_lines())[:-2])
    # The end-of-file mark inside the second person: what follows is never read.
    cut = text(map_lines()[:31 + 15 + 2])
    write(t, "marca_de_fim_26.rpg", cut + b"\x1a" + text(map_lines()[31 + 15 + 2:]))
    write(t, "marca_de_fim_26_no_numero.rpg", text(map_lines()[:31]) + b"1\x1a2\r\n")
    numbers = [person(forca="+7", x="$32", y="0x1E", nome="Hexa"),
               person(forca="-2147483648", x="x0A", y="  20 e o resto da linha", nome="Limites"),
               person(forca="2147483647", x="\t40", y="0X14", nome="Tab"),
               person(forca="$FFFFFFFF", x="0", y="-0", ativo="F", nome="MenosUm"),
               person(forca="0" * 31 + "9", x="1", y="1", nome="TrintaEDois")]
    write(t, "numeros_sinal_hexa.rpg", text(map_lines(persons=numbers)))
    # Blank lines before a number are skipped, and so are blanks before it on its line.
    blanks = map_lines()
    blanks[31] = "\r\n\r\n   15"
    write(t, "linhas_em_branco_antes_do_numero.rpg", text(blanks))
    for name, value in (("numero_grande_demais", "2147483648"),
                        ("numero_de_mais_de_32_algarismos", "0" * 35 + "7"),
                        ("numero_invalido", "dez"),
                        ("hexa_vazio", "$"),
                        ("so_o_sinal", "-")):
        lines = map_lines()
        lines[31] = value
        write(t, name + ".rpg", text(lines))
    kinds = {
        "item_arma.rpg": item(nome="Revólver", ondeusar="0", imagem="c:\\velmora\\revolver.bmp"),
        "item_de_forca.rpg": item(nome="Ração", ondeusar="25"),
        "item_de_forca_negativa.rpg": item(nome="Veneno", ondeusar="-30"),
        "item_chave.rpg": item(nome="Chave", ondeusar="c:\\velmora\\tut1.rpg",
                               ondeir="c:\\velmora\\tut2.rpg"),
        "item_ausente.rpg": item(presente="F", x="0", y="0"),
    }
    for name, the_item in kinds.items():
        write(t, name, text(map_lines(the_item=the_item)))
    write(t, "todas_as_saidas.rpg",
          text(map_lines(exits=("c:\\velmora\\a.rpg", "c:\\velmora\\b.rpg", "c:\\velmora\\c.rpg",
                                "c:\\velmora\\d.rpg", "c:\\velmora\\e.rpg"))))
    write(t, "textos_com_acentos_e_bytes_altos.rpg",
          text(map_lines(persons=[person(fala="Você já viu o calabouço?", nome="Seu Zeca")] * 5)))


# ---------------------------------------------------------------------------------------------
# Character file: 21 lines scrambled by adding 11 to each byte, then S or N (keeps items).

SHIFT = 11


def scramble(line):
    return bytes((b + SHIFT) & 0xFF for b in line.encode("cp1252"))


def character(nome="Heitor Vaz", forca="1000", experiencia="10", atributo1="0", atributo2="2",
              colisao="3", passo="1", largura="50", altura="50", x="100", y="100", direcao="S",
              quadro="1", guarda="S"):
    fields = [nome, forca, experiencia, atributo1, atributo2, colisao] + \
             pictures("c:\\velmora\\gráficos\\", CHARACTER_POSES) + \
             [passo, largura, altura, x, y, direcao, quadro]
    return [scramble(f) for f in fields] + [guarda.encode("cp1252")]


def make_characters():
    t = "personagem"
    write(t, "vazio.per", b"")
    write(t, "completo_crlf.per", lines_bytes(character()))
    write(t, "completo_so_cr.per", lines_bytes(character(), b"\r"))
    write(t, "completo_so_lf.per", lines_bytes(character(), b"\n"))
    write(t, "sem_a_ultima_linha.per", lines_bytes(character()[:21]))
    write(t, "termina_no_nome.per", lines_bytes(character()[:1]))
    write(t, "termina_nos_desenhos.per", lines_bytes(character()[:9]))
    for letter, name in (("N", "norte"), ("L", "leste"), ("O", "oeste"), ("0", "parado"),
                         ("Q", "letra_desconhecida"), ("", "sem_letra"), ("NS", "duas_letras")):
        write(t, f"direcao_{name}.per", lines_bytes(character(direcao=letter)))
    write(t, "nao_guarda_itens.per", lines_bytes(character(guarda="N")))
    write(t, "guarda_itens_minusculo.per", lines_bytes(character(guarda="s")))
    write(t, "quadro_acima_de_255.per", lines_bytes(character(quadro="258")))
    write(t, "sem_colisao_passo_grande.per",
          lines_bytes(character(colisao="0", passo="2147483647", x="-2147483648", y="$7FFFFFFF")))
    write(t, "numeros_hexa_e_sinal.per",
          lines_bytes(character(forca="$3E8", experiencia="0x10", atributo1="+5",
                                atributo2="-2", largura="x32", altura=" 50")))
    write(t, "numero_invalido.per", lines_bytes(character(forca="mil")))
    write(t, "numero_grande_demais.per", lines_bytes(character(experiencia="99999999999")))
    write(t, "numero_com_espaco_depois.per", lines_bytes(character(x="100 ")))
    # Bytes below 11 unscramble to the top of the code page, and accents survive the round trip.
    write(t, "nome_com_bytes_baixos_e_acentos.per",
          lines_bytes([b"\x01\x05\x0a" + scramble("Jo" + "ão")] + character()[1:]))
    write(t, "marca_de_fim_26.per", lines_bytes(character()[:8]) + b"\x1a" +
          lines_bytes(character()[8:]))


# ---------------------------------------------------------------------------------------------
# Saved game: x, y, experience, six labels, eight pictures, the map, then the carried items, the
# maps they lead to and their places of use, each closed by "-", and the collected items to the end.

def saved_game(x="120", y="90", experiencia="37", itens=("Cantil", "Revólver"),
               ondeir=("", ""), ondeusar=("25", "0"), coletados=("Chave", "Cantil")):
    labels = ["37", "2", "0", "12", "5", "140"]
    lines = [x, y, experiencia] + labels + pictures("c:\\velmora\\gráficos\\") + \
        ["c:\\velmora\\tut1.rpg"]
    sections = []
    for section in (itens, ondeir, ondeusar):
        sections += list(section) + ["-"]
    return lines + sections + list(coletados)


def make_saved_games():
    t = "jogosalvo"
    write(t, "vazio.vlm", b"")
    write(t, "completo_crlf.vlm", text(saved_game()))
    write(t, "completo_so_cr.vlm", text(saved_game(), b"\r"))
    write(t, "completo_so_lf.vlm", text(saved_game(), b"\n"))
    write(t, "sem_itens_nem_coletados.vlm",
          text(saved_game(itens=(), ondeir=(), ondeusar=(), coletados=())))
    write(t, "chave_que_leva_a_outro_mapa.vlm",
          text(saved_game(itens=("Chave",), ondeir=("c:\\velmora\\tut2.rpg",),
                          ondeusar=("c:\\velmora\\tut1.rpg",), coletados=("Chave",))))
    # A "-" closes a section before its items line up with the other sections.
    write(t, "secao_fechada_cedo.vlm",
          text(saved_game(itens=("Cantil", "Revólver", "Chave"), ondeir=("",), ondeusar=())))
    whole = saved_game()
    first_dash = whole.index("-")
    write(t, "termina_antes_das_secoes.vlm", text(whole[:18]))
    write(t, "termina_nos_itens.vlm", text(whole[:first_dash]))
    write(t, "termina_nos_mapas_de_ida.vlm", text(whole[:first_dash + 2]))
    write(t, "termina_nos_lugares_de_uso.vlm", text(whole[:first_dash + 5]))
    write(t, "termina_no_ultimo_traco.vlm", text(whole[:first_dash + 7]))
    write(t, "coletados_com_linhas_vazias_e_traco.vlm",
          text(saved_game(coletados=("", "-", "Cantil", ""))))
    write(t, "sem_fim_de_linha_no_fim.vlm", text(saved_game())[:-2])
    write(t, "marca_de_fim_26_nos_coletados.vlm", text(saved_game())[:-4] + b"\x1a" + CRLF)
    write(t, "numeros_hexa_e_sinal.vlm",
          text(saved_game(x="$78", y="-10", experiencia="0x7FFFFFFF")))
    write(t, "x_invalido.vlm", text(saved_game(x="cento e vinte")))
    write(t, "y_vazio.vlm", text(saved_game(y="")))
    write(t, "experiencia_grande_demais.vlm", text(saved_game(experiencia="4294967296")))


# ---------------------------------------------------------------------------------------------
# Checkpoint: its signature and version, the saved game's numbers and texts, the four lists each
# after a line with its name and length, the rest of the player, the weapons and the one chosen,
# the pictures a story put aside, the five persons, the item and "fim". Control characters and
# "%" in texts are written as "%" and two hexadecimal digits.

def escaped(value):
    return "".join(f"%{ord(c):02X}" if ord(c) < 32 or c == "%" else c for c in value)


def checkpoint(x="160", y="10", experiencia="101", itens=("Mapa velho",), ondeir=("NENHUM",),
               ondeusar=("c:\\velmora\\longe.rpg",), coletados=("Mapa velho", "Faca"),
               nome="Heitor Vaz", direcao="3", quadro="2", guarda="V", armas=("Murro e chute", "Faca"),
               escolhida="1", pessoa_direcao="0", pessoa_quadro="1", fala="Olá, recruta!"):
    labels = ["101", "0,1", "0", "2", "5", "12,6"]
    lines = ["Velmora ponto de controle 1", "jogo", x, y, experiencia] + \
        [escaped(v) for v in labels + pictures("c:\\velmora\\gráficos\\")] + \
        ["c:\\velmora\\tut2.rpg"]
    for name, entries in (("itens", itens), ("itensondeir", ondeir), ("itensondeusar", ondeusar),
                          ("itenscoletados", coletados)):
        lines += [f"{name} {len(entries)}"] + [escaped(e) for e in entries]
    lines += ["jogador", "96", "97", escaped(nome), "0", "2", "3", "1", "180", "180", direcao,
              quadro, guarda, "F", f"armas {len(armas)}"] + [escaped(a) for a in armas] + \
        [escolhida] + [""] * 8
    for k in range(1, 6):
        lines += [f"pessoa {k}", "-1" if k == 2 else "0", pessoa_direcao, str(20 + 40 * k), "220",
                  escaped(fala), f"Pessoa {k}"] + pictures(f"c:\\velmora\\p{k}_") + \
            [pessoa_quadro, "F", "V" if k <= 2 else "F"]
    return lines + ["item", "Cantil", "5", "NENHUM", "c:\\velmora\\cantil.bmp", "40", "40", "F",
                    "fim"]


def make_checkpoints():
    t = "pontodecontrole"
    write(t, "vazio.txt", b"")
    write(t, "completo_crlf.txt", text(checkpoint()))
    write(t, "completo_so_cr.txt", text(checkpoint(), b"\r"))
    # A bare LF belongs to the line: the whole file is one long first line.
    write(t, "completo_so_lf.txt", text(checkpoint(), b"\n"))
    write(t, "sem_fim_de_linha_no_fim.txt", text(checkpoint())[:-2])
    write(t, "jogo_novo_listas_vazias.txt",
          text(checkpoint(itens=(), ondeir=(), ondeusar=(), coletados=(), armas=("Murro e chute",),
                          escolhida="0")))
    write(t, "nenhuma_arma_escolhida.txt", text(checkpoint(escolhida="-1")))
    write(t, "nenhuma_arma.txt", text(checkpoint(armas=(), escolhida="-1")))
    write(t, "textos_com_escapes_e_acentos.txt",
          text(checkpoint(nome="\nJo\rão\t100%", fala="Você já viu o calabouço? 50% de chance",
                          itens=("Poção", "-", ""), ondeir=("", "", ""), ondeusar=("25", "", ""),
                          armas=("Murro e chute", "Revólver", "€ œ"))))
    write(t, "numeros_hexa_sinal_e_limites.txt",
          text(checkpoint(x="$7FFFFFFF", y="-2147483648", experiencia="  0x10")))
    write(t, "direcoes_e_quadros_de_todo_tipo.txt",
          text(checkpoint(direcao="0", quadro="1", guarda="F", pessoa_direcao="4",
                          pessoa_quadro="2")))
    whole = checkpoint()
    write(t, "termina_numa_pessoa.txt", text(whole[:whole.index("pessoa 3") + 6]))
    write(t, "marca_de_fim_26_no_item.txt",
          text(whole[:whole.index("item")]) + b"\x1a" + text(whole[whole.index("item"):]))
    write(t, "outra_versao.txt", text(["Velmora ponto de controle 2"] + whole[1:]))
    write(t, "um_jogo_salvo.txt", text(saved_game()))
    write(t, "lista_que_promete_mais.txt",
          text(["itens 5" if line == "itens 1" else line for line in whole]))
    write(t, "arma_escolhida_fora_da_lista.txt", text(checkpoint(escolhida="2")))
    write(t, "quadro_tres.txt", text(checkpoint(quadro="3")))
    write(t, "direcao_cinco.txt", text(checkpoint(pessoa_direcao="5")))
    write(t, "marca_que_nao_e_v_nem_f.txt", text(checkpoint(guarda="S")))
    write(t, "escape_sem_algarismos.txt",
          text(["Heitor%G" if line == "Heitor Vaz" else line for line in whole]))
    write(t, "pessoa_fora_do_lugar.txt",
          text(["pessoa 6" if line == "pessoa 2" else line for line in whole]))
    write(t, "linhas_depois_do_fim.txt", text(whole + ["mais"]))
    write(t, "numero_invalido.txt", text(checkpoint(x="cento e sessenta")))


# ---------------------------------------------------------------------------------------------
# Pictures: BMP in every depth and compression the game's pictures could use, and one file of
# each other format the image library reads.

PALETTE16 = [(0, 0, 0), (255, 0, 255), (90, 143, 60), (200, 200, 200), (128, 0, 0), (0, 128, 0),
             (0, 0, 128), (128, 128, 0), (0, 128, 128), (128, 0, 128), (255, 255, 255),
             (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 0), (0, 255, 255)]


def pixel_index(x, y, colours):
    """A small figure on a key-coloured ground: index 1 (magenta) is the bottom-left pixel."""
    if y == 0 or x == 0:
        return 1
    return (x * 3 + y * 5) % colours


def bmp(width, height, bits, rows, palette=(), compression=0, top_down=False, masks=None,
        header_size=40):
    """rows: the pixel data as stored, bottom row first (or top first when top_down)."""
    table = b"".join(bytes((b, g, r, 0)) for (r, g, b) in palette)
    if header_size == 12:
        table = b"".join(bytes((b, g, r)) for (r, g, b) in palette)
        info = struct.pack("<IHHHH", 12, width, height, 1, bits)
    else:
        info = struct.pack("<IiiHHIIiiII", header_size, width, -height if top_down else height, 1,
                           bits, compression, len(rows), 2835, 2835, len(palette), 0)
        # The plain header has the three colour masks after it; the longer ones hold all four.
        if masks and header_size == 40:
            info += struct.pack("<III", *masks[:3])
        elif masks:
            info += struct.pack("<IIII", *masks)
        info += b"\0" * max(header_size - len(info), 0)
    offset = 14 + len(info) + len(table)
    return b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset) + info + table + rows


def packed_rows(width, height, bits, value):
    """Uncompressed rows, bottom first, each padded to 4 bytes; value(x, y) gives a pixel."""
    data = b""
    for y in reversed(range(height)):
        row = 0
        for x in range(width):
            row = (row << bits) | value(x, y)
        row_bits = width * bits
        pad = (-row_bits) % 32
        row <<= pad
        data += row.to_bytes((row_bits + pad) // 8, "big")
    return data


def rle8(width, height):
    """Each row: a run, three literal pixels (padded to even), end of line; the first row skips
    two pixels with a delta instead of running over them."""
    out = b""
    for y in range(height):
        if y == 0:
            out += bytes((width - 5, 1)) + bytes((0, 2, 2, 0))
        else:
            out += bytes((width - 3, 1))
        out += bytes((0, 3, 2, 3, 4, 0)) + bytes((0, 0))
    return out + bytes((0, 1))  # end of bitmap


def rle4(width, height):
    out = b""
    for y in reversed(range(height)):
        out += bytes((width - 4, 0x12))  # a run alternating 1 and 2
        out += bytes((0, 4, 0x34, 0x56))  # four literal nibbles
        out += bytes((0, 0))  # end of line
    return out + bytes((0, 1))


def png(width, height, colour_type, bit_depth, raw_rows, extra_chunks=()):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + \
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    body = b"".join(chunk(k, d) for k, d in extra_chunks)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + body + \
        chunk(b"IDAT", zlib.compress(raw_rows, 9)) + chunk(b"IEND", b"")


def make_pictures():
    t = "imagem"
    w, h = 8, 6
    mono = [(255, 0, 255), (0, 0, 0)]
    write(t, "bmp_1bit.bmp",
          bmp(w, h, 1, packed_rows(w, h, 1, lambda x, y: 0 if x == 0 or y == h - 1 else 1), mono))
    write(t, "bmp_4bit.bmp",
          bmp(w, h, 4, packed_rows(w, h, 4, lambda x, y: pixel_index(x, h - 1 - y, 16)),
              PALETTE16))
    write(t, "bmp_8bit.bmp",
          bmp(w, h, 8, packed_rows(w, h, 8, lambda x, y: pixel_index(x, h - 1 - y, 16)),
              PALETTE16))
    write(t, "bmp_8bit_rle.bmp", bmp(w, h, 8, rle8(w, h), PALETTE16, compression=1))
    write(t, "bmp_4bit_rle.bmp", bmp(w, h, 4, rle4(w, h), PALETTE16, compression=2))
    write(t, "bmp_16bit_555.bmp",
          bmp(w, h, 16, b"".join(struct.pack("<H", (x * 4) << 10 | (y * 5) << 5 | 31)
                                 for y in range(h) for x in range(w))))
    write(t, "bmp_16bit_565_campos_de_bits.bmp",
          bmp(w, h, 16, b"".join(struct.pack("<H", (x * 4) << 11 | (y * 10) << 5 | 31)
                                 for y in range(h) for x in range(w)),
              compression=3, masks=(0xF800, 0x07E0, 0x001F, 0)))
    odd_w, odd_h = 3, 5  # rows of 9 bytes padded to 12
    write(t, "bmp_24bit_largura_impar.bmp",
          bmp(odd_w, odd_h, 24, b"".join(
              b"".join(bytes(((x * 80) & 255, (y * 50) & 255, 200)) for x in range(odd_w)) +
              b"\0\0\0" for y in range(odd_h))))
    write(t, "bmp_24bit_de_cima_para_baixo.bmp",
          bmp(w, h, 24, b"".join(bytes((x * 30, y * 40, 255)) for y in range(h) for x in range(w)),
              top_down=True))
    write(t, "bmp_32bit.bmp",
          bmp(w, h, 32, b"".join(bytes((x * 30, y * 40, 255, 0)) for y in range(h)
                                 for x in range(w))))
    write(t, "bmp_32bit_com_alfa.bmp",
          bmp(w, h, 32, b"".join(bytes((x * 30, y * 40, 255, x * 32)) for y in range(h)
                                   for x in range(w)),
              compression=3, masks=(0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000),
              header_size=108))
    write(t, "bmp_cabecalho_os2.bmp",
          bmp(w, h, 4, packed_rows(w, h, 4, lambda x, y: pixel_index(x, h - 1 - y, 16)),
              PALETTE16, header_size=12))
    write(t, "bmp_1x1.bmp", bmp(1, 1, 24, bytes((255, 0, 255, 0))))
    write(t, "bmp_cortado.bmp",
          bmp(w, h, 24, b"".join(bytes((x, y, 9)) for y in range(h) for x in range(w)))[:80])
    gray = b"".join(b"\0" + bytes(x * 32 for x in range(w)) for _ in range(h))
    write(t, "png_cinza.png", png(w, h, 0, 8, gray))
    rgba = b"".join(b"\0" + b"".join(bytes((255, 0, 255, 255)) if x == 0 else
                                     bytes((x * 30, y * 40, 90, 200)) for x in range(w))
                    for y in range(h))
    write(t, "png_rgba.png", png(w, h, 6, 8, rgba))
    indexed = b"".join(b"\0" + bytes(pixel_index(x, y, 16) for x in range(w)) for y in range(h))
    plte = b"".join(bytes(c) for c in PALETTE16)
    write(t, "png_paleta_com_trns.png",
          png(w, h, 3, 8, indexed, [(b"PLTE", plte), (b"tRNS", b"\xff\x00")]))
    # The smallest GIF: one pixel, a two-colour table, LZW with two-bit codes.
    write(t, "gif_1x1.gif",
          b"GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\x00\xff\x00\x00\x00"
          b"!\xf9\x04\x01\x00\x00\x00\x00,\x00\x00\x00\x00\x01\x00\x01\x00\x00"
          b"\x02\x02D\x01\x00;")
    write(t, "ppm_p6.ppm",
          b"P6\n4 2\n255\n" + bytes(range(0, 24 * 10, 10)))
    write(t, "pbm_p1.pbm", b"P1\n# comentario\n4 2\n1 0 1 0\n0 1 0 1\n")
    write(t, "xpm.xpm", b'/* XPM */\nstatic char *f[] = {\n"4 2 2 1",\n". c #FF00FF",\n'
                        b'"g c #5A8F3C",\n".gg.",\n"g..g"};\n')
    write(t, "xbm.xbm", b"#define f_width 8\n#define f_height 2\n"
                        b"static unsigned char f_bits[] = { 0x81, 0x7e };\n")
    ico_bmp = bmp(4, 4, 24, b"".join(bytes((x * 60, y * 60, 255)) for y in range(4)
                                     for x in range(4)))[14:]
    ico_bmp = ico_bmp[:8] + struct.pack("<i", 8) + ico_bmp[12:] + b"\0" * 16  # AND mask
    write(t, "ico_4x4.ico", struct.pack("<HHH", 0, 1, 1) +
          struct.pack("<BBBBHHII", 4, 4, 0, 0, 1, 24, len(ico_bmp), 22) + ico_bmp)


# ---------------------------------------------------------------------------------------------
# Tunes: a short tone in each container the audio library opens.

RATE = 22050


def tone(seconds=0.05, rate=RATE, channels=1):
    count = int(seconds * rate)
    return [int(12000 * math.sin(2 * math.pi * 440 * i / rate)) for i in range(count)
            for _ in range(channels)]


def wav_bytes(samples, rate=RATE, channels=1, width=2):
    with tempfile.NamedTemporaryFile(suffix=".wav") as scratch:
        with wave.open(scratch.name, "wb") as out:
            out.setnchannels(channels)
            out.setsampwidth(width)
            out.setframerate(rate)
            if width == 1:
                out.writeframes(bytes((s >> 8) + 128 for s in samples))
            else:
                out.writeframes(struct.pack(f"<{len(samples)}h", *samples))
        with open(scratch.name, "rb") as done:
            return done.read()


def riff(fmt_tag, channels, rate, bits, data, extra_chunks=b""):
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", fmt_tag, channels, rate, rate * block, block, bits)
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + extra_chunks + \
        b"data" + struct.pack("<I", len(data)) + data
    return b"RIFF" + struct.pack("<I", len(body)) + body


def extended80(value):
    """The 80-bit float AIFF keeps its sample rate in."""
    exponent = int(math.floor(math.log2(value)))
    mantissa = int(value / 2 ** exponent * 2 ** 63)
    return struct.pack(">HQ", exponent + 16383, mantissa)


def aiff(samples, rate=RATE):
    data = struct.pack(f">{len(samples)}h", *samples)
    comm = struct.pack(">hIh", 1, len(samples), 16) + extended80(rate)
    ssnd = struct.pack(">II", 0, 0) + data
    body = b"AIFF" + b"COMM" + struct.pack(">I", len(comm)) + comm + \
        b"SSND" + struct.pack(">I", len(ssnd)) + ssnd
    return b"FORM" + struct.pack(">I", len(body)) + body


def midi_track(events):
    return b"MTrk" + struct.pack(">I", len(events)) + events


def midi(format_type, tracks, division=96):
    return b"MThd" + struct.pack(">IHHH", 6, format_type, len(tracks), division) + \
        b"".join(midi_track(t) for t in tracks)


def mod_file():
    """A four-channel tracker module: one pattern, one short sample."""
    sample = bytes((int(60 * math.sin(2 * math.pi * i / 16)) & 0xFF) for i in range(64))
    header = b"velmora".ljust(20, b"\0")
    header += b"onda".ljust(22, b"\0") + struct.pack(">HBBHH", len(sample) // 2, 0, 64, 0, 1)
    header += (b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)) * 30
    header += bytes((1, 127)) + bytes(128) + b"M.K."
    pattern = b""
    for row in range(64):
        note = struct.pack(">BBBB", 0x01, 0xAC, 0x10, 0x00) if row % 8 == 0 else bytes(4)
        pattern += note + bytes(12)
    return header + pattern + sample


def encoded(tool, arguments, suffix):
    """The tone encoded by an outside encoder, or None where it is not installed."""
    if shutil.which(tool) is None:
        return None
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "tom.wav")
        with open(source, "wb") as out:
            out.write(wav_bytes(tone(0.1)))
        target = os.path.join(folder, "tom" + suffix)
        subprocess.run([tool, *arguments, "-o", target, source], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        with open(target, "rb") as done:
            return done.read()


def make_tunes():
    t = "musica"
    write(t, "wav_16bit_mono.wav", wav_bytes(tone()))
    write(t, "wav_8bit_mono.wav", wav_bytes(tone(), width=1))
    write(t, "wav_16bit_estereo_44khz.wav", wav_bytes(tone(0.02, 44100, 2), 44100, 2))
    floats = struct.pack(f"<{len(tone())}f", *(s / 32768 for s in tone()))
    write(t, "wav_float32.wav", riff(3, 1, RATE, 32, floats))
    write(t, "wav_mulaw.wav", riff(7, 1, 8000, 8, bytes((i * 37) & 0xFF for i in range(400))))
    write(t, "wav_alaw.wav", riff(6, 1, 8000, 8, bytes((i * 53) & 0xFF for i in range(400))))
    # A sampler chunk with one forward loop over the whole tone.
    samples = tone()
    smpl = struct.pack("<IIIIIIIII", 0, 0, 0, 60, 0, 0, 0, 1, 0) + \
        struct.pack("<IIIIII", 0, 0, 0, len(samples) - 1, 0, 0)
    write(t, "wav_com_laco_smpl.wav",
          riff(1, 1, RATE, 16, struct.pack(f"<{len(samples)}h", *samples),
               b"smpl" + struct.pack("<I", len(smpl)) + smpl))
    write(t, "wav_cortado.wav", wav_bytes(tone())[:60])
    write(t, "aiff_16bit.aiff", aiff(tone()))
    # One note for a quarter of a second, then silence to the end of the first second.
    write(t, "midi_formato0.mid",
          midi(0, [b"\x00\x90\x3c\x64\x30\x80\x3c\x00\x81\x10\xff\x2f\x00"]))
    tempo = b"\x00\xff\x51\x03\x07\xa1\x20" + b"\x00\xff\x58\x04\x04\x02\x18\x08" + \
        b"\x00\xff\x03\x05velha" + b"\x00\xff\x2f\x00"
    melody = (b"\x00\xc0\x13" + b"\x00\xb0\x07\x64" + b"\x00\xe0\x00\x40" +
              b"\x00\x90\x3c\x64" + b"\x18\x40\x64" +      # running status
              b"\x18\x3c\x00\x00\x40\x00" +
              b"\x00\xf0\x05\x7e\x7f\x09\x01\xf7" +         # a system-exclusive message
              b"\x00\x99\x24\x50\x30\x89\x24\x00" + b"\x00\xff\x2f\x00")
    write(t, "midi_formato1_dois_trilhos.mid", midi(1, [tempo, melody]))
    write(t, "mod_quatro_canais.mod", mod_file())
    ogg = encoded("oggenc", ["-Q", "-q", "0", "--serial", "1"], ".ogg")
    if ogg is not None:
        write(t, "ogg_vorbis.ogg", ogg)
    flac = encoded("flac", ["-s", "--best", "--no-seektable"], ".flac")
    if flac is not None:
        write(t, "flac.flac", flac)


if __name__ == "__main__":
    make_maps()
    make_characters()
    make_saved_games()
    make_checkpoints()
    make_pictures()
    make_tunes()
