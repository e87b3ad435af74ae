# SPDX-License-Identifier: MIT
# Produces the reference texts of estimated_fit_criteria_test.cpp: Lilliefors' D and p as
# nortest::lillie.test gives them, Shapiro–Wilk's W and p as shapiro.test gives them.
# Run: Rscript tests/engine/estimated_fit_reference.R   (needs R and its nortest package, only to
# regenerate them)
#
# Texts as the program writes them: D and W fixed with 4 decimals, p in the general format with
# 4 significant digits ("E" for the exponent, decimal comma).
suppressPackageStartupMessages(library(nortest))
g <- function(v, p = 4) {
  s <- formatC(v, digits = p, format = "g")
  s <- sub("e\\+?(-?)0*([0-9]+)$", "E\\1\\2", s)
  gsub(".", ",", trimws(s), fixed = TRUE)
}
f <- function(v, d) gsub(".", ",", sprintf(paste0("%.", d, "f"), v), fixed = TRUE)

row <- function(name, x) {
  l <- if (length(x) >= 5) lillie.test(x) else NULL
  s <- shapiro.test(x)
  cells <- c(if (is.null(l)) "" else f(l$statistic, 4), if (is.null(l)) "" else g(l$p.value),
             f(s$statistic, 4), g(s$p.value))
  cat(sprintf('    {"%s", %s, "%s"},\n', name, name, paste(cells, collapse = '", "')))
}

i50 <- 1:50; i500 <- 1:500
three <- c(2, 7, 4)
tied3 <- c(1, 2, 2)                              # W at its least, 3/4: p = 0
centred <- c(-3, -1, 1, 3)
doubling <- c(1, 2, 4, 8, 16)
worked <- c(1, 2, 2.5, 3, 4, 4, 5.5, 6, 7, 7)
symmetric <- c(9, 10, 10, 11, 11, 11, 12, 12, 13)
outlier <- c(1:10, 30)                           # n = 11, the last n of the small-n formulas
skewed <- c(0.1, 0.2, 0.2, 0.3, 0.5, 0.6, 0.8, 1.1, 1.5, 1.9, 2.4, 3.1, 4.2, 5.9, 8.3, 12.5)
bell50 <- (7 * i50) %% 23 + (11 * i50) %% 29 + (13 * i50) %% 31
flat50 <- (37 * i50) %% 101
squares50 <- i50^2
bell <- rep(0:20, c(1, 1, 1, 2, 3, 4, 5, 7, 8, 9, 10, 9, 8, 7, 6, 5, 5, 3, 3, 2, 1))
wide <- (7 * i500) %% 23 + (11 * i500) %% 29 + (13 * i500) %% 31
flat500 <- (37 * i500) %% 1009
squares500 <- i500^2                              # p far out in the tail
hugeWorked <- worked * 1e150
tinyWorked <- worked * 1e-150
for (name in c("three", "tied3", "centred", "doubling", "worked", "symmetric", "outlier",
               "skewed", "bell50", "flat50", "squares50", "bell", "wide", "flat500",
               "squares500", "hugeWorked", "tinyWorked"))
  row(name, get(name))
